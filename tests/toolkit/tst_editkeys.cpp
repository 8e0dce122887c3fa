#include "editkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyCombination>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An edit with the filter in a window of its own, holding "255" with the caret at the end.
struct Window {
    Window()
    {
        edit->setText(QStringLiteral("255"));
        new toolkit::EditKeyFilter(edit);
        host.show();
        edit->setFocus();
        if (!QTest::qWaitForWindowActive(&host))
            qFatal("window not active");
    }

    QWidget host;
    QLineEdit* edit = new QLineEdit(&host);
};

// A key as a keyboard gives it: X11 sends AltGr as the group switch, with the composed text.
struct Key {
    QKeyCombination combination;
    QString text;
};

} // namespace

Q_DECLARE_METATYPE(Key)

class tst_EditKeys : public QObject {
    Q_OBJECT
private slots:
    void editCommandsKept_data();
    void editCommandsKept();
    void unusedCommandGoesToParent();
};

// What the edit does with Ctrl stays, and keys without Ctrl, Alt or Meta still type.
void tst_EditKeys::editCommandsKept_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("text");

    // QTest gives a Ctrl key its letter as text, as some platforms do; X11 gives a control
    // character.
    const auto asQTestTypes = [](Qt::Key key) {
        const char ascii = QTest::keyToAscii(key);
        return ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    };
    const auto ctrl = [&](Qt::Key key) {
        return Key{Qt::ControlModifier | key, asQTestTypes(key)};
    };
    const auto typed = [](Qt::Key key, const QString& text,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return Key{modifiers | key, text};
    };
    QTest::newRow("Ctrl+A, then 7 replaces all")
        << QList{ctrl(Qt::Key_A), typed(Qt::Key_7, "7")} << "7";
    QTest::newRow("Ctrl+A, Ctrl+X cuts") << QList{ctrl(Qt::Key_A), ctrl(Qt::Key_X)} << "";
    QTest::newRow("Ctrl+A, Ctrl+C, End, Ctrl+V pastes")
        << QList{ctrl(Qt::Key_A), ctrl(Qt::Key_C), typed(Qt::Key_End, ""), ctrl(Qt::Key_V)}
        << "255255";
    QTest::newRow("1, Ctrl+Z undoes") << QList{typed(Qt::Key_1, "1"), ctrl(Qt::Key_Z)} << "255";
    QTest::newRow("1, Ctrl+Z, Ctrl+Shift+Z redoes")
        << QList{typed(Qt::Key_1, "1"), ctrl(Qt::Key_Z),
                 Key{Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z, "Z"}}
        << "2551";
    QTest::newRow("Ctrl+Backspace deletes the word") << QList{ctrl(Qt::Key_Backspace)} << "";
    QTest::newRow("Shift+1 types !")
        << QList{typed(Qt::Key_Exclam, "!", Qt::ShiftModifier)} << "255!";
    QTest::newRow("keypad 5 types 5") << QList{typed(Qt::Key_5, "5", Qt::KeypadModifier)} << "2555";
    QTest::newRow("AltGr+Q types @ (German)")
        << QList{typed(Qt::Key_At, "@", Qt::GroupSwitchModifier)} << "255@";
    QTest::newRow("AltGr+E types the euro sign (German)")
        << QList{typed(Qt::Key_unknown, QStringLiteral("€"), Qt::GroupSwitchModifier)}
        << QStringLiteral("255€");
}

void tst_EditKeys::editCommandsKept()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QString, text);
    QGuiApplication::clipboard()->clear();
    Window w;
    for (const Key& key : keys)
        QTest::sendKeyEvent(QTest::Click, w.edit, key.combination.key(), key.text,
                            key.combination.keyboardModifiers());
    QCOMPARE(w.edit->text(), text);
}

// A command key that the edit does not know goes on to its window, as any key that the edit
// leaves.
void tst_EditKeys::unusedCommandGoesToParent()
{
    struct Host : QWidget {
        QList<QKeyCombination> seen;
        void keyPressEvent(QKeyEvent* event) override { seen << event->keyCombination(); }
    } host;
    auto* edit = new QLineEdit(QStringLiteral("255"), &host);
    new toolkit::EditKeyFilter(edit);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QCOMPARE(edit->text(), QStringLiteral("255"));
    QVERIFY(host.seen.contains(Qt::AltModifier | Qt::Key_R));
}

QTEST_MAIN(tst_EditKeys)
#include "tst_editkeys.moc"
