/*
 * Compares the accessible interface of a button in a FixedForm with that of an equal button in a
 * plain QWidget, then presses the first through its action interface. The parent window is the
 * only difference between the two, and it decides which interface the factory gives. Name, role,
 * states, actions and key bindings have to agree for each row of the table, and a press has to end
 * in one click.
 */
#include "accessiblebutton.h"
#include "accessiblefactory.h"
#include "fixedform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// A button of our windows reads as Qt's own button reads; only its press under a modal box
// differs (the stages' accessibility tests try that on the programs' windows).
class tst_AccessibleButton : public QObject {
    Q_OBJECT
private slots:
    // Runs before any button is queried, since Qt keeps the interface it has once made for an
    // object.
    void initTestCase() { accessibility::installAccessibleInterfaces(); }
    void readsAsQtsOwn_data();
    void readsAsQtsOwn();
    void pressClicks();
};

void tst_AccessibleButton::readsAsQtsOwn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<bool>("enabled");

    // clang-format off
    QTest::newRow("plain")             << "übernehmen" << ""     << true;
    QTest::newRow("accelerator")       << "&beenden"   << ""     << true;
    // A doubled ampersand stands for a literal one in Qt captions, so this row has no accelerator.
    QTest::newRow("doubled ampersand") << "a&&b"       << ""     << true;
    // The name set on the button differs from its caption, so this row shows which of them is read
    // while the accelerator still comes from the caption.
    QTest::newRow("own name")          << "&beenden"   << "Ende" << true;
    QTest::newRow("disabled")          << "übergeben"  << ""     << false;
    // clang-format on
}

void tst_AccessibleButton::readsAsQtsOwn()
{
    QFETCH(QString, caption);
    QFETCH(QString, accessibleName);
    QFETCH(bool, enabled);

    toolkit::FixedForm form{QStringLiteral("form"), QStringLiteral("Test"), {0, 0, 200, 100}};
    QWidget plain;
    auto* ours = new QPushButton(caption, &form);
    auto* qts = new QPushButton(caption, &plain);
    // Both buttons get the same settings, so a difference found below can only come from their
    // interfaces.
    for (QPushButton* button : {ours, qts}) {
        button->setAccessibleName(accessibleName);
        button->setEnabled(enabled);
    }
    form.show();
    plain.show();
    QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(ours);
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(qts);
    // These two checks keep the comparison meaningful: if both buttons had the same kind of
    // interface, everything below would agree without proving anything.
    QVERIFY(dynamic_cast<accessibility::AccessibleButton*>(mine));
    QVERIFY(!dynamic_cast<accessibility::AccessibleButton*>(theirs));

    QCOMPARE(mine->role(), theirs->role());
    for (auto text : {QAccessible::Name, QAccessible::Description, QAccessible::Accelerator,
                      QAccessible::Value, QAccessible::Help})
        QCOMPARE(mine->text(text), theirs->text(text));
    // States are compared one by one, so a state not listed here may differ unnoticed.
    QCOMPARE(mine->state().pressed, theirs->state().pressed);
    QCOMPARE(mine->state().disabled, theirs->state().disabled);
    QCOMPARE(mine->state().focusable, theirs->state().focusable);
    QCOMPARE(mine->state().defaultButton, theirs->state().defaultButton);
    QAccessibleActionInterface* myActions = mine->actionInterface();
    QAccessibleActionInterface* theirActions = theirs->actionInterface();
    QCOMPARE(myActions->actionNames(), theirActions->actionNames());
    // The lists of names were found equal just above, so going through one of them covers both.
    for (const QString& action : theirActions->actionNames())
        QCOMPARE(myActions->keyBindingsForAction(action),
                 theirActions->keyBindingsForAction(action));
}

void tst_AccessibleButton::pressClicks()
{
    toolkit::FixedForm form{QStringLiteral("form"), QStringLiteral("Test"), {0, 0, 200, 100}};
    auto* button = new QPushButton(QStringLiteral("&beenden"), &form);
    form.show();
    // The spy has to listen before the press, or a click made at once would be missed.
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // The click of an accessible press comes only after a short animation, so the test polls for
    // it instead of checking straight after doAction.
    QTRY_COMPARE(clicks.size(), 1);
}

QTEST_MAIN(tst_AccessibleButton)
#include "tst_accessiblebutton.moc"
