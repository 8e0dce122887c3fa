#include "fonts.h"

#include <QFontInfo>
#include <QTest>

// The window faces come out as Qt itself would choose them from the designed list of faces, as
// the toolkit gives it: only the first installed face is handed to Qt, which must change nothing.
class tst_Fonts : public QObject {
    Q_OBJECT
private slots:
    void sameFaceAsTheDesignedList_data();
    void sameFaceAsTheDesignedList();
};

void tst_Fonts::sameFaceAsTheDesignedList_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("designed");
    QTest::addColumn<int>("hint");

    const QStringList sans = toolkit::sansFaces();
    const QStringList serif = toolkit::serifFaces();
    QTest::newRow("window, 10 px") << toolkit::sansFont(10) << sans << int(QFont::SansSerif);
    QTest::newRow("colour words, 15 px") << toolkit::sansFont(15) << sans << int(QFont::SansSerif);
    QTest::newRow("heading, 16 px bold")
        << toolkit::serifFont(16, true) << serif << int(QFont::Serif);
}

void tst_Fonts::sameFaceAsTheDesignedList()
{
    QFETCH(QFont, font);
    QFETCH(QStringList, designed);
    QFETCH(int, hint);
    QFont reference;
    reference.setFamilies(designed);
    reference.setStyleHint(QFont::StyleHint(hint));
    reference.setPixelSize(font.pixelSize());
    reference.setBold(font.bold());

    const QFontInfo shown(font);
    const QFontInfo expected(reference);
    QVERIFY(!shown.family().isEmpty());
    QCOMPARE(shown.family(), expected.family());
    QCOMPARE(shown.pixelSize(), expected.pixelSize());
    QCOMPARE(shown.bold(), expected.bold());
}

QTEST_MAIN(tst_Fonts)
#include "tst_fonts.moc"
