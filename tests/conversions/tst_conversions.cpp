/*
 * Runs parseInt32 and toHex over tables of texts and numbers and compares the results with values
 * written out by hand. A slot ending in _data fills the rows, and Qt Test then runs the slot of
 * the same name once per row, which fetches the columns by name. The accepted and rejected tables
 * together pin down the grammar: leading blanks, one sign, a hex prefix, digits, and nothing after
 * them. A rejected text must throw ConversionError; any returned number fails the row.
 */
#include "conversions.h"

#include <QTest>

using conversions::ConversionError;
using conversions::parseInt32;

namespace {

// An edit's text in the bytes the windows convert: UTF-8, a lone surrogate as "?".
QByteArray asTyped(const QString& text) { return text.toUtf8(); }

// One digit short of a million, so that a single digit appended makes a text of exactly 1,000,000
// bytes.
const QByteArray manyZeros(999'999, '0');

} // namespace

class tst_Conversions : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void hex_data();
    void hex();
};

void tst_Conversions::accepted_data()
{
    // Column names and types must match the QFETCH lines in accepted(); a mismatch shows up only
    // when the test runs.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << QByteArray("255") << 255;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("leading blanks skipped") << QByteArray("   12") << 12;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("minus sign") << QByteArray("-1") << -1;
    QTest::newRow("blank before sign") << QByteArray(" -300") << -300;
    QTest::newRow("int32 max") << QByteArray("2147483647") << INT32_MAX;
    // The digits alone, 2147483648, exceed INT32_MAX, so the range can be judged only together
    // with the sign.
    QTest::newRow("int32 min") << QByteArray("-2147483648") << INT32_MIN;
    QTest::newRow("many leading zeros") << QByteArray("000000000000042") << 42;
    QTest::newRow("dollar hex") << QByteArray("$FF") << 255;
    QTest::newRow("dollar hex lower case") << QByteArray("$ff") << 255;
    QTest::newRow("x hex") << QByteArray("x1A") << 26;
    QTest::newRow("X hex") << QByteArray("X1a") << 26;
    QTest::newRow("0x hex") << QByteArray("0x10") << 16;
    QTest::newRow("0X hex") << QByteArray("0XfF") << 255;
    // The sign stands before the prefix: 10 in hex is 16, negated -16. The reverse order, "$-5",
    // is among the rejected rows.
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    QTest::newRow("hex int32 max") << QByteArray("$7FFFFFFF") << INT32_MAX;
    QTest::newRow("negative hex int32 min") << QByteArray("-$80000000") << INT32_MIN;
    // Text is never cut: every digit counts, however many zeros lead.
    QTest::newRow("999,999 zeros then 7") << manyZeros + "7" << 7;
    QTest::newRow("minus, 999,999 zeros, 1") << "-" + manyZeros + "1" << -1;
    QTest::newRow("$, 999,999 zeros, FF") << "$" + manyZeros + "FF" << 255;
}

void tst_Conversions::accepted()
{
    QFETCH(QByteArray, text);
    QTEST(parseInt32(text.toStdString()), "value");
}

void tst_Conversions::rejected_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("only blanks") << QByteArray("   ");
    QTest::newRow("trailing blank") << QByteArray("12 ");
    QTest::newRow("blank after sign") << QByteArray("- 1");
    QTest::newRow("lone minus") << QByteArray("-");
    QTest::newRow("lone plus") << QByteArray("+");
    QTest::newRow("two signs") << QByteArray("--1");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("digits then letter") << QByteArray("12a");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("lone dollar") << QByteArray("$");
    QTest::newRow("lone x") << QByteArray("x");
    QTest::newRow("lone 0x") << QByteArray("0x");
    QTest::newRow("hex digit beyond F") << QByteArray("$FG");
    QTest::newRow("hex letters without prefix") << QByteArray("FF");
    QTest::newRow("sign after dollar") << QByteArray("$-5");
    QTest::newRow("tab is no blank") << QByteArray("\t5");
    QTest::newRow("int32 max + 1") << QByteArray("2147483648");
    QTest::newRow("int32 min - 1") << QByteArray("-2147483649");
    QTest::newRow("far too large") << QByteArray("99999999999999999999");
    // Hex is a magnitude, not a bit pattern: $80000000 means 2147483648, one above INT32_MAX, and
    // must not wrap round to INT32_MIN.
    QTest::newRow("hex 80000000") << QByteArray("$80000000");
    // toHex writes -1 as FFFFFFFF, yet that text is refused here, so negative numbers do not
    // survive a round trip.
    QTest::newRow("hex FFFFFFFF") << QByteArray("$FFFFFFFF");
    QTest::newRow("hex 9 digits") << QByteArray("$100000000");
    QTest::newRow("negative hex beyond min") << QByteArray("-$80000001");
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("١٢").toUtf8();
    QTest::newRow("umlaut") << QString::fromUtf8("1ä").toUtf8();
    QTest::newRow("no-break space") << QString::fromUtf8("\u00A012").toUtf8();
    QTest::newRow("U+0000 alone") << asTyped(QString(QChar(0)));
    QTest::newRow("U+0000 after digits") << asTyped(QStringLiteral("12") + QChar(0));
    QTest::newRow("U+0000 between digits") << asTyped(QStringLiteral("1") + QChar(0) + "2");
    QTest::newRow("lone surrogate") << asTyped(QString(QChar(0xD800)));
    QTest::newRow("digit, lone surrogate") << asTyped(QStringLiteral("1") + QChar(0xDC00));
    QTest::newRow("U+FEFF before digits") << asTyped(QChar(0xFEFF) + QStringLiteral("5"));
    QTest::newRow("U+FEFF after digits") << asTyped(QStringLiteral("5") + QChar(0xFEFF));
    QTest::newRow("40,000 zeros then x") << QByteArray(40'000, '0') + "x";
    // As long as the accepted row of zeros ending in 7, so what must fail here is the size of the
    // number, not the length of the text.
    QTest::newRow("1 then 999,999 zeros") << "1" + manyZeros;
    QTest::newRow("999,999 zeros, 7, blank") << manyZeros + "7 ";
}

void tst_Conversions::rejected()
{
    QFETCH(QByteArray, text);
    // toStdString keeps the full length, zero bytes included, so the U+0000 rows reach the parser
    // whole instead of ending at the zero.
    QVERIFY_THROWS_EXCEPTION(ConversionError, parseInt32(text.toStdString()));
}

void tst_Conversions::hex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero padded") << 0 << 2 << QByteArray("00");
    QTest::newRow("one digit padded") << 10 << 2 << QByteArray("0A");
    QTest::newRow("uppercase") << 255 << 2 << QByteArray("FF");
    // digits is a minimum width, not a limit: 300 is 12C and keeps its three digits, while 10 is
    // padded to 0A.
    QTest::newRow("wider than minimum") << 300 << 2 << QByteArray("12C");
    QTest::newRow("negative is two's complement") << -1 << 2 << QByteArray("FFFFFFFF");
    // 2^32 - 44 is 4294967252, which is FFFFFFD4 in hex.
    QTest::newRow("-44") << -44 << 2 << QByteArray("FFFFFFD4");
    QTest::newRow("int32 min") << INT32_MIN << 2 << QByteArray("80000000");
}

void tst_Conversions::hex()
{
    QFETCH(int, value);
    QFETCH(int, digits);
    // QTEST compares equal types only, so the std::string becomes a QByteArray like the column.
    QTEST(QByteArray::fromStdString(conversions::toHex(value, digits)), "text");
}

QTEST_APPLESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
