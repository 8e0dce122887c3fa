#include "Lorvan0.h"
#include "ereignisweg.h"
#include "stepmodel.h"
#include "programs.h"

#include <QTreeWidget>

// A program started with --ereignisweg shows the Ereignisweg beside its windows at once, with the
// program's start in it, and leaves the keyboard where the program puts it.
class tst_EreigniswegOption : public QObject {
    Q_OBJECT
private slots:
    void shownAtStart();
};

void tst_EreigniswegOption::shownAtStart()
{
    QVERIFY(QCoreApplication::arguments().contains("--ereignisweg"));
    const testsupport::Program<createForms> program;
    ereignisweg::EreigniswegWindow* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<ereignisweg::EreigniswegWindow*>(w))
            shown = e;
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->windowTitle(), QStringLiteral("Ereignisweg – MVC_Lorvan0"));
    QCOMPARE(shown->steps()->rowCount(), 1);
    QVERIFY(shown->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(program.main()->focusWidget()->objectName(), QStringLiteral("rotEd"));
}

// QtTest's own options would refuse --ereignisweg: the application sees it, the test runner not.
int main(int argc, char* argv[])
{
    std::vector<char*> arguments(argv, argv + argc);
    char option[] = "--ereignisweg";
    arguments.push_back(option);
    int count = int(arguments.size());
    QApplication application(count, arguments.data());
    tst_EreigniswegOption test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ereigniswegoption.moc"
