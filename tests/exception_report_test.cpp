// The exception report, the math library's box, the message-box service and
// the event boundary that decides where a fault is reported.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "platform/event_boundary.h"
#include "platform/exception_report.h"
#include "platform/message_box.h"
#include "tests/message_box_recorder.h"

class ExceptionReportTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain name stays") << "/usr/bin/rownania"
                                          << "rownania";
        QTest::newRow("upper case, extension cut") << "/opt/ROWNANIA.EXE"
                                                   << "Rownania";
        QTest::newRow("cut at the first dot") << "/opt/Rownania.Main.exe"
                                              << "Rownania";
        QTest::newRow("no folder") << "Rownania"
                                   << "Rownania";
        QTest::newRow("first letter lower stays") << "/x/rOWNANIA"
                                                  << "rownania";
        QTest::newRow("dot first gives nothing") << "/x/.rownania"
                                                 << "";
        QTest::newRow("Polish letters lowered")
            << QString::fromUtf8("/x/R\u00d3WNANIA") << QString::fromUtf8("R\u00f3wnania");
        QTest::newRow("Polish first letter kept")
            << QString::fromUtf8("/x/\u0141\u00d3D\u0179.exe") << QString::fromUtf8("\u0141\u00f3d\u017a");
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString())), title);
    }

    void executableFileName() {
        QCOMPARE(ExecutableFileName("/usr/lib/rownania/rownania.bin"), std::string("rownania.bin"));
        QCOMPARE(ExecutableFileName("rownania"), std::string("rownania"));
    }

    void reportText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("letter gets a full stop") << "Floating point division by zero"
                                                 << "Floating point division by zero.";
        QTest::newRow("closing parenthesis stays") << "Cannot focus (LE1)"
                                                   << "Cannot focus (LE1)";
        QTest::newRow("full stop stays") << "Done."
                                         << "Done.";
        QTest::newRow("comma sorts before the dot") << "a,"
                                                    << "a,";
        QTest::newRow("hyphen sorts before the dot") << "a-"
                                                     << "a-";
        QTest::newRow("slash sorts after the dot") << "a/"
                                                   << "a/.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("Polish letter")
            << QString::fromUtf8("b\u0142\u0105d") << QString::fromUtf8("b\u0142\u0105d.");
    }
    void reportText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ExceptionReportText(message.toStdString())), text);
    }

    void messageOfAnException() {
        QCOMPARE(ExceptionMessage(std::make_exception_ptr(std::runtime_error("Cannot create file x"))),
                 std::string("Cannot create file x"));
        QCOMPARE(ExceptionMessage(std::make_exception_ptr(ArithmeticFault(ArithmeticFault::Kind::Overflow))),
                 std::string("Floating point overflow"));
        QCOMPARE(ExceptionMessage(std::make_exception_ptr(42)), std::string());
    }

    // The report's box: error box, the application's title, the text with its
    // full stop. This program's file is exception_report_test.
    void reportShowsOneTitledBox() {
        MessageBoxRecorder recorder;
        ShowExceptionReport(std::make_exception_ptr(ArithmeticFault(ArithmeticFault::Kind::DivisionByZero)));
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QVERIFY(recorder.boxes[0].ownTitle);
        QCOMPARE(recorder.boxes[0].title, std::string("exception_report_test"));
        QCOMPARE(recorder.boxes[0].text, std::string("Floating point division by zero."));
    }

    void mathLibraryOverflowShowsItsBox() {
        MessageBoxRecorder recorder;
        mathlib::setErrorReporter(ShowMathLibraryReport);
        const long double value = mathlib::exp(710.0);
        mathlib::setErrorReporter(nullptr);
        QVERIFY(value > 1e308L);
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].title, std::string("exception_report_test"));
        QCOMPARE(recorder.boxes[0].text, std::string("exp: OVERFLOW error"));
    }

    void untitledBoxLeavesTheTitleToTheSystem() {
        MessageBoxRecorder recorder;
        msgbox::showUntitledError("Podaj liczby w okienkach ");
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QVERIFY(!recorder.boxes[0].ownTitle);
        QCOMPARE(recorder.boxes[0].text, std::string("Podaj liczby w okienkach "));
    }

    void recordersNestAndRestore() {
        MessageBoxRecorder outer;
        {
            MessageBoxRecorder inner;
            msgbox::showCritical("t", "inner");
            QCOMPARE(inner.boxes.size(), std::size_t{1});
        }
        msgbox::showCritical("t", "outer");
        QCOMPARE(outer.boxes.size(), std::size_t{1});
        QCOMPARE(outer.boxes[0].text, std::string("outer"));
    }

    // An event's handler fails: one report, and the caller (the event loop)
    // goes on.
    void eventHandlerFaultIsReportedAndSwallowed() {
        MessageBoxRecorder recorder;
        events::HandleEvent([] { throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation); });
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string("Invalid floating point operation."));
        QCOMPARE(events::HandlerDepth(), 0);
    }

    // Memory that runs out in a handler: the report speaks Polish, not the
    // runtime's "std::bad_alloc", and the loop goes on.
    void outOfMemoryIsReportedInPolish() {
        MessageBoxRecorder recorder;
        events::HandleEvent([] { throw std::bad_alloc(); });
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string("Za mało pamięci, polecenie przerwane."));
        QCOMPARE(events::HandlerDepth(), 0);
    }

    void foreignExceptionGivesAnEmptyReport() {
        MessageBoxRecorder recorder;
        events::HandleEvent([] { throw 7; });
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string());
    }

    // A handler run inside a running one (the spin box's replacement inside
    // the solve command): its fault ends both and is reported once, by the
    // outer one.
    void nestedFaultEndsBothAndIsReportedOnce() {
        MessageBoxRecorder recorder;
        bool outerWentOn = false;
        bool innerEscaped = false;
        events::HandleEvent([&] {
            try {
                events::RunHandler([] { throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero); });
            } catch (const ArithmeticFault&) {
                innerEscaped = true;
                throw;
            }
            outerWentOn = true;
        });
        QVERIFY(innerEscaped);
        QVERIFY(!outerWentOn);
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string("Floating point division by zero."));
        QCOMPARE(events::HandlerDepth(), 0);
    }

    // An event delivered afresh inside a running handler (a modal box's own
    // loop) is outermost: its fault is reported there and the running
    // handler goes on.
    void freshEventInsideAHandlerReportsItself() {
        MessageBoxRecorder recorder;
        bool outerWentOn = false;
        events::HandleEvent([&] {
            {
                events::EventEntry entry;
                events::RunHandler([] { throw std::runtime_error("inner"); });
            }
            outerWentOn = true;
        });
        QVERIFY(outerWentOn);
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string("inner."));
    }

    // The frame of a user event is left by every path: a box closed by a key,
    // a box closed by something other than a key it saw, an event delivered
    // in a box's own loop that fails there, and a fault after the box. Real
    // modal boxes, answered by a scripted user; the next event shows its box
    // again.
    void everyPathLeavesTheEventFrame() {
        mathlib::setErrorReporter(ShowMathLibraryReport);
        QStringList shown;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool()) return;
            shown << box->text();
            // The first box comes back once the one opened in its loop is
            // closed; every other is answered once.
            if (shown.size() != 1) box->setProperty("answered", true);
            switch (shown.size()) {
                case 1:  // an event that fails inside this box's loop
                    QTimer::singleShot(
                        0, [] { events::HandleEvent([] { throw std::runtime_error("w p\u0119tli"); }); });
                    break;
                case 2:  // closed without any key
                    box->done(QMessageBox::Ok);
                    break;
                case 3:  // the first box again, now closed by its key
                    QTest::keyClick(box, Qt::Key_Return);
                    break;
                default:
                    QTest::keyClick(box, Qt::Key_Escape);
                    break;
            }
        });
        user.start(20);
        const auto overflowThenFault = [] {
            mathlib::exp(710.0);  // the box; the report of the fault below still shows
            mathlib::exp(710.0);
            throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
        };
        events::HandleEvent(overflowThenFault);
        QCOMPARE(events::HandlerDepth(), 0);
        QVERIFY(!events::InAnyEvent());
        events::HandleEvent([] { mathlib::exp(710.0); });
        mathlib::setErrorReporter(nullptr);
        user.stop();
        QCOMPARE(shown, (QStringList{"exp: OVERFLOW error", QString::fromUtf8("w p\u0119tli."),
                                     "exp: OVERFLOW error", "Invalid floating point operation.",
                                     "exp: OVERFLOW error"}));
        QCOMPARE(events::HandlerDepth(), 0);
        QVERIFY(!events::InAnyEvent());
    }

    // A key still held from before a box opened (the Return that closed the
    // box before it, its release never seen) reaches the box as
    // auto-repeated presses: they do not answer it, a fresh press does.
    void onlyAKeyPressedWhileTheBoxIsOpenAnswersIt() {
        QStringList answered;
        bool stayedOpen = false;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            // As the X server repeats a held key: a release and a press with
            // one timestamp; and as Qt marks repeats it recognises.
            for (const bool marked : {false, true}) {
                for (int i = 0; i < 3; ++i) {
                    const quint64 at = 5000 + 30 * i;
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), marked);
                    release.setTimestamp(at);
                    QApplication::sendEvent(target, &release);
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), marked);
                    press.setTimestamp(at);
                    QApplication::sendEvent(target, &press);
                }
            }
            QTimer::singleShot(300, [&, box] {  // after the default button's animated click
                stayedOpen = box->isVisible();
                answered << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
        });
        msgbox::showCritical("rownania", "Floating point division by zero.");
        QVERIFY(stayedOpen);
        QCOMPARE(answered, QStringList{"Floating point division by zero."});
    }

    // Another thread is never inside the window's event: it neither uses up
    // nor reads the running event's frame.
    void otherThreadsStayOutOfTheEventFrame() {
        bool workerFirst = false, workerAgain = false, ownLater = false;
        events::HandleEvent([&] {
            QVERIFY(events::FirstInThisEvent("seen here"));
            std::thread worker([&] {
                workerFirst = events::FirstInThisEvent("seen here");
                workerAgain = events::FirstInThisEvent("seen by the worker");
            });
            worker.join();
            ownLater = events::FirstInThisEvent("seen by the worker");
        });
        QVERIFY(workerFirst);
        QVERIFY(workerAgain);
        QVERIFY(ownLater);
    }

    // The math library's box once per user event: the later overflows of
    // the same event (a nested run included) pass silently with +inf, the
    // next event shows the box again, and an event started inside a box's
    // loop neither uses up nor inherits the running event's box.
    void mathLibraryReportOncePerEvent() {
        MessageBoxRecorder recorder;
        mathlib::setErrorReporter(ShowMathLibraryReport);
        std::vector<long double> values;
        const auto overflowTwice = [&] {
            values.push_back(mathlib::exp(710.0));
            events::RunHandler([&] { values.push_back(mathlib::exp(800.0)); });  // a nested run
        };
        events::HandleEvent(overflowTwice);
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        events::HandleEvent(overflowTwice);
        QCOMPARE(recorder.boxes.size(), std::size_t{2});

        events::HandleEvent([&] {
            {
                events::EventEntry boxLoop;
                events::HandleEvent([&] { values.push_back(mathlib::exp(710.0)); });
            }
            values.push_back(mathlib::exp(710.0));
            values.push_back(mathlib::exp(710.0));
        });
        QCOMPARE(recorder.boxes.size(), std::size_t{4});

        // Outside of any event (start-up) every report is shown.
        values.push_back(mathlib::exp(710.0));
        values.push_back(mathlib::exp(710.0));
        mathlib::setErrorReporter(nullptr);
        QCOMPARE(recorder.boxes.size(), std::size_t{6});
        for (long double v : values) QVERIFY(std::isinf(v) && v > 0);
        for (const msgbox::Box& box : recorder.boxes) QCOMPARE(box.text, std::string("exp: OVERFLOW error"));
    }
};

QTEST_MAIN(ExceptionReportTest)
#include "exception_report_test.moc"
