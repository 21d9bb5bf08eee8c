// The desktop's decimal separator comes from Qt's system locale, which
// knows every locale without the C library's generated ones: a Polish
// desktop gets its comma on a machine where only C.UTF-8 is generated.
// Each locale is tried in a child process, since the system locale is read
// once, at start.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "platform/system_locale.h"

class SystemLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void separatorOfTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Polish") << "pl_PL.UTF-8"
                                << ",";
        QTest::newRow("German") << "de_DE.UTF-8"
                                << ",";
        QTest::newRow("English") << "en_GB.UTF-8"
                                 << ".";
        QTest::newRow("C") << "C"
                           << ".";
        QTest::newRow("Arabic (U+066B)") << "ar_EG.UTF-8"
                                         << ",";
    }
    void separatorOfTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", locale);
        environment.insert("LANG", locale);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--print-separator"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()), separator);
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-separator") == 0) {
        QCoreApplication application(argc, argv);
        std::putchar(SystemDecimalSeparator());
        return 0;
    }
    QCoreApplication application(argc, argv);
    SystemLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "system_locale_test.moc"
