#pragma once

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

// The one user action of each stage whose road the README draws, done on the program's windows
// as a user does it; the README's pictures and the tests of the road share it. LORVAN_STAGE
// chooses the stage.
namespace road {

inline QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    qFatal("no window %s", name);
}

template <typename T = QWidget>
T* find(const char* window, const char* name)
{
    auto* found = topLevel(window)->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s in %s", name, window);
    return found;
}

inline void activate(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("%s not active", qPrintable(window->objectName()));
}

// Types the three components and presses "übernehmen".
inline void apply(const char* window, const QString& r, const QString& g, const QString& b)
{
    activate(topLevel(window));
    const char* edits[] = {"rotEd", "gruenEd", "blauEd"};
    const QString texts[] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        auto* ed = find<QLineEdit>(window, edits[i]);
        ed->setFocus();
        ed->selectAll();
        QTest::keyClicks(ed, texts[i]);
    }
    QTest::mouseClick(find<QPushButton>(window, "okBtn"), Qt::LeftButton);
}

// One step of a bar with an arrow key, the bar having the keyboard.
inline void step(const char* window, const char* bar, Qt::Key key = Qt::Key_Left)
{
    activate(topLevel(window));
    auto* b = find<QScrollBar>(window, bar);
    b->setFocus();
    QTest::keyClick(b, key);
}

inline void click(const char* window, const char* button)
{
    QTest::mouseClick(find<QPushButton>(window, button), Qt::LeftButton);
}

// What comes before the action: the adder shown (stage 3), the model handed over (stage 4).
inline void prepare()
{
#if LORVAN_STAGE == 3
    click("farbForm", "addBtn");
    if (!QTest::qWaitForWindowExposed(topLevel("AddForm")))
        qFatal("adder not shown");
#elif LORVAN_STAGE == 4
    click("farbForm", "uebergebBtn");
#endif
}

// Lorvan0 and 2: 255, 128, 0 applied; Lorvan1: a red step; Lorvan3: a step of the adder's
// bar; Lorvan4: a step of the adder's red bar after the hand-over.
inline void perform()
{
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    apply("FarbForm", "255", "128", "0");
#elif LORVAN_STAGE == 1
    step("FarbForm2", "rotBar");
#elif LORVAN_STAGE == 3
    step("AddForm", "ScrollBar1");
#else
    step("AddForm", "rotBar");
#endif
}

// Where in a Markdown text its Mermaid blocks stand: for each, the offset of its first line
// after the opening fence and the length up to the closing fence.
inline QList<std::pair<qsizetype, qsizetype>> mermaidBlocks(const QString& markdown)
{
    QList<std::pair<qsizetype, qsizetype>> blocks;
    const QString open = QStringLiteral("```mermaid\n");
    const QString close = QStringLiteral("\n```");
    qsizetype from = 0;
    while (true) {
        const qsizetype start = markdown.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype body = start + open.size();
        const qsizetype end = markdown.indexOf(close, body - 1);
        if (end < 0)
            break;
        blocks.push_back({body, end + 1 - body});
        from = end + close.size();
    }
    return blocks;
}

// The README's diagram of a stage: its Mermaid blocks stand in stage order.
inline QString readmeDiagram(const QString& markdown, int stage)
{
    const auto blocks = mermaidBlocks(markdown);
    if (stage >= blocks.size())
        return {};
    return markdown.mid(blocks[stage].first, blocks[stage].second);
}

inline QString replaceReadmeDiagram(QString markdown, int stage, const QString& diagram)
{
    const auto blocks = mermaidBlocks(markdown);
    if (stage < blocks.size())
        markdown.replace(blocks[stage].first, blocks[stage].second, diagram);
    return markdown;
}

} // namespace road
