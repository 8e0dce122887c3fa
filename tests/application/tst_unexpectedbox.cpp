#include "messages.h"
#include "testsupport.h"

#include <QApplication>
#include <QTimer>

// The guard of every window test: a box that the test does not wait for fails the test and is
// closed; a box that a watcher waits for is the watcher's.
class tst_UnexpectedBox : public QObject {
    Q_OBJECT
private slots:
    void unexpectedBoxFailsAndCloses();
    void expectedBoxIsTheWatchers();
};

void tst_UnexpectedBox::unexpectedBoxFailsAndCloses()
{
    // Should the guard miss the box, this ends the wait, and the expected failure never comes.
    QTimer rescue;
    rescue.callOnTimeout([] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    rescue.start(5000);
    QEXPECT_FAIL("", "the guard fails a test that meets a box it does not expect", Continue);
    toolkit::showBadNumber(nullptr, QStringLiteral("Falsche Eingabe!!!"));
    // Passing while the failure is still expected counts as an unexpected pass: no report came.
    QVERIFY(rescue.isActive());
}

void tst_UnexpectedBox::expectedBoxIsTheWatchers()
{
    testsupport::ModalBoxWatcher box;
    toolkit::showBadNumber(nullptr, QStringLiteral("Falsche Eingabe!!!"));
    testsupport::verifyBadNumberBox(box);
}

QTEST_MAIN(tst_UnexpectedBox)
#include "tst_unexpectedbox.moc"
