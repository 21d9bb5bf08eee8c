// The integer spin box: its value, its change handler, its steps by button,
// key and auto-repeat, its limits, and a fault of the handler it runs.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/event_boundary.h"
#include "platform/spin_edit.h"
#include "tests/message_box_recorder.h"

class SpinEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    TCSpinEdit* spin_ = nullptr;
    std::vector<QString> changes_;  // the text as the handler saw it, once per call

    void tick() { QVERIFY(QMetaObject::invokeMethod(spin_->repeatTimer(), "timeout")); }

    static QPoint outside(QWidget* widget) { return QPoint(widget->width() + 20, widget->height() + 20); }

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 100);
        auto* other = new QLineEdit(window_.get());  // somewhere for the focus to go
        other->setObjectName("other");
        other->setGeometry(100, 10, 60, 22);
        spin_ = new TCSpinEdit(window_.get());
        spin_->setGeometry(10, 10, 49, 22);
        spin_->setValue(1);
        changes_.clear();
        spin_->OnChange = [this] { changes_.push_back(spin_->Text()); };
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // A text that is not a 32-bit integer reads as 0 after the text has
    // become "0": one change, seen by the handler before Value() returns.
    void nonIntegerReadsAsZeroOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("decimal point") << "1.5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("beyond 32 bits") << "2147483648";
    }
    void nonIntegerReadsAsZeroOnce() {
        QFETCH(QString, text);
        spin_->setText(text);
        changes_.clear();
        QCOMPARE(spin_->Value(), 0);
        QCOMPARE(spin_->Text(), QString("0"));
        QCOMPARE(changes_, std::vector<QString>{"0"});
        QCOMPARE(spin_->Value(), 0);  // now an integer: no further change
        QCOMPARE(changes_.size(), std::size_t{1});
    }

    void integerTextReadsWithoutChange() {
        spin_->setText("-2147483648");
        changes_.clear();
        QCOMPARE(spin_->Value(), -2147483647 - 1);
        QVERIFY(changes_.empty());
    }

    void sameTextIsNoChange() {
        spin_->setValue(1);
        spin_->setText("1");
        QVERIFY(changes_.empty());
        spin_->setValue(7);
        spin_->setText("7");
        QCOMPARE(changes_, std::vector<QString>{"7"});
    }

    void typingChangesOncePerKey() {
        spin_->editor()->setFocus();
        QTest::keyClick(spin_->editor(), Qt::Key_End);
        QTest::keyClick(spin_->editor(), Qt::Key_Backspace);
        QTest::keyClicks(spin_->editor(), "-4");
        QCOMPARE(changes_, (std::vector<QString>{"", "-", "-4"}));
        QCOMPARE(spin_->Value(), -4);
    }

    void buttonsAndKeysStepByIncrement() {
        QTest::mouseClick(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("2"));
        QTest::mouseClick(spin_->downButton(), Qt::LeftButton);
        QTest::mouseClick(spin_->downButton(), Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("0"));
        QTest::mouseClick(spin_->downButton(), Qt::LeftButton);  // no lower limit
        QCOMPARE(spin_->Text(), QString("-1"));

        spin_->setIncrement(5);
        spin_->editor()->setFocus();
        QTest::keyClick(spin_->editor(), Qt::Key_Up);
        QCOMPARE(spin_->Text(), QString("4"));
        QTest::keyClick(spin_->editor(), Qt::Key_Down);
        QTest::keyClick(spin_->editor(), Qt::Key_Down);
        QCOMPARE(spin_->Text(), QString("-6"));
        QCOMPARE(changes_, (std::vector<QString>{"2", "1", "0", "-1", "4", "-1", "-6"}));
    }

    // A step from a text that is not a number starts from the 0 it reads as.
    void stepFromNonIntegerText() {
        spin_->setText("x");
        changes_.clear();
        QTest::mouseClick(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(changes_, (std::vector<QString>{"0", "1"}));
    }

    // A click takes effect on release over the button, not on the press,
    // and not when the mouse is released elsewhere.
    void clickTakesEffectOnReleaseOverTheButton() {
        QAbstractButton* up = spin_->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QVERIFY(changes_.empty());
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(changes_, std::vector<QString>{"2"});

        QTest::mousePress(up, Qt::LeftButton);
        QTest::mouseRelease(up, Qt::LeftButton, {}, outside(up));
        QCOMPARE(changes_, std::vector<QString>{"2"});
        QVERIFY(!spin_->repeatTimer()->isActive());
    }

    // Held down: the first repeat after 400 ms, then every 100 ms, and the
    // release over the button is one more step. The timer is driven by hand.
    void heldButtonRepeats() {
        QAbstractButton* up = spin_->upButton();
        QTimer* timer = spin_->repeatTimer();
        QTest::mousePress(up, Qt::LeftButton);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 400);
        QVERIFY(changes_.empty());
        tick();
        QCOMPARE(spin_->Text(), QString("2"));
        QCOMPARE(timer->interval(), 100);
        QVERIFY(timer->isActive());
        tick();
        tick();
        QCOMPARE(spin_->Text(), QString("4"));
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("5"));
        QVERIFY(!timer->isActive());
        QCOMPARE(changes_.size(), std::size_t{4});
    }

    // Dragged off the held button the repeat pauses, and a release there
    // adds nothing.
    void repeatPausesOffTheButton() {
        QAbstractButton* down = spin_->downButton();
        QTest::mousePress(down, Qt::LeftButton);
        tick();
        QCOMPARE(spin_->Text(), QString("0"));
        QMouseEvent away(QEvent::MouseMove, QPointF(outside(down)), down->mapToGlobal(QPointF(outside(down))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(down, &away);
        QVERIFY(!down->isDown());
        tick();
        QCOMPARE(spin_->Text(), QString("0"));
        QTest::mouseRelease(down, Qt::LeftButton, {}, outside(down));
        QCOMPARE(spin_->Text(), QString("0"));
        QVERIFY(!spin_->repeatTimer()->isActive());
    }

    // A step past the 32-bit range stays at its end: no wrap to the other
    // sign, and the unchanged text is no change.
    void stepStaysInsideTheIntegerRange() {
        spin_->setValue(2147483647);
        changes_.clear();
        QTest::mouseClick(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("2147483647"));
        spin_->setValue(-2147483647 - 1);
        changes_.clear();
        spin_->editor()->setFocus();
        QTest::keyClick(spin_->editor(), Qt::Key_Down);
        QCOMPARE(spin_->Text(), QString("-2147483648"));
        QVERIFY(changes_.empty());
    }

    // Equal limits clamp nothing; set limits clamp steps and the leaving of
    // the control.
    void limits() {
        spin_->setText("-5");
        window_->findChild<QLineEdit*>("other")->setFocus();
        spin_->editor()->setFocus();
        window_->findChild<QLineEdit*>("other")->setFocus();
        QCOMPARE(spin_->Text(), QString("-5"));

        spin_->setMinValue(1);
        spin_->setMaxValue(3);
        spin_->setValue(3);
        QTest::mouseClick(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("3"));
        spin_->setText("7");
        spin_->editor()->setFocus();
        window_->findChild<QLineEdit*>("other")->setFocus();
        QCOMPARE(spin_->Text(), QString("3"));
    }

    // The change made by Value() inside a running handler runs the change
    // handler nested: its fault leaves through Value() and is reported once,
    // by the outer handler.
    void faultOfNestedChangeLeavesThroughValue() {
        MessageBoxRecorder recorder;
        spin_->OnChange = [] { throw std::runtime_error("nested"); };
        spin_->setText("");
        recorder.boxes.clear();  // that change came from outside any handler: reported there
        bool valueReturned = false;
        bool sawIt = false;
        events::HandleEvent([&] {
            try {
                spin_->Value();
                valueReturned = true;
            } catch (const std::runtime_error&) {
                sawIt = true;
                throw;
            }
        });
        QVERIFY(sawIt);
        QVERIFY(!valueReturned);
        QCOMPARE(spin_->Text(), QString("0"));
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QCOMPARE(recorder.boxes[0].text, std::string("nested."));
    }

    // A change from the event loop (typing) whose handler fails: reported
    // there, the text stays as typed, and the spin box goes on working.
    void faultOfTypedChangeIsReportedThere() {
        MessageBoxRecorder recorder;
        int calls = 0;
        spin_->OnChange = [&] {
            ++calls;
            throw std::runtime_error("typed");
        };
        spin_->editor()->setFocus();
        QTest::keyClick(spin_->editor(), Qt::Key_End);
        QTest::keyClicks(spin_->editor(), "2");
        QCOMPARE(spin_->Text(), QString("12"));
        QCOMPARE(calls, 1);
        QCOMPARE(recorder.boxes.size(), std::size_t{1});
        QTest::mouseClick(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(spin_->Text(), QString("13"));
        QCOMPARE(recorder.boxes.size(), std::size_t{2});
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
