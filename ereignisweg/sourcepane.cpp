/*
 * Cuts the function around a given line out of a source file, judging by what stands at the left
 * margin, and shows it numbered in a read-only pane, below the calling function where a caller is
 * known. showStep reads both places from a model index and passes them to showPlace, which loads
 * the files, cuts the excerpts, joins them into one text and notes which text blocks to mark.
 * markLines finds those blocks in the document, so it runs after the text is set. Lines count from
 * 1 in places and excerpts, from 0 in lists and text blocks.
 */
#include "sourcepane.h"
#include "sourcepane_p.h"

#include "parts.h"
#include "steproles.h"

#include <QAccessible>
#include <QFile>
#include <QModelIndex>
#include <QTextBlock>

#include <algorithm>

namespace ereignisweg {

namespace {

// A line that starts a declaration or definition at the outermost level: the lesson files keep
// a function's header and braces at the left margin.
bool startsOuter(const QString& s)
{
    if (s.isEmpty() || s.at(0).isSpace())
        return false;
    const QChar c = s.at(0);
    return c != u'{' && c != u'}' && c != u'#' && !s.startsWith(QLatin1String("//")) &&
           !s.startsWith(QLatin1String("/*"));
}

bool endsStatement(const QString& s)
{
    const QString t = s.trimmed();
    return t.endsWith(u';') || t.endsWith(u'}') || t.endsWith(u'{');
}

// The first line of the header that ends just above the opening brace at `open`.
int headerStart(const QStringList& lines, int open)
{
    // Climbs from the brace until a line cannot belong to the header, or until it has taken in one
    // that starts at the margin. With "int f(int a," at 4, an indented "int b)" at 5 and the brace
    // at 6, it passes 5 and stops at 4. Where nothing above belongs to the brace, it returns
    // `open` itself, which excerptAround reads as no header.
    int h = open;
    while (h > 0) {
        const QString& above = lines[h - 1];
        if (above.trimmed().isEmpty() || endsStatement(above) || above.startsWith(u'#') ||
            above.trimmed().startsWith(QLatin1String("//")))
            break;
        --h;
        if (startsOuter(lines[h]))
            break;
    }
    return h;
}

} // namespace

Excerpt excerptAround(const QStringList& lines, int line)
{
    const int n = int(lines.size());
    if (line < 1 || line > n)
        return {};
    const int at = line - 1;

    // A function on a single line.
    const QString& here = lines[at];
    if (startsOuter(here) && here.contains(u'(') && here.contains(u'{') &&
        here.trimmed().endsWith(u'}'))
        return {line, line, true};

    int open = -1;
    // The nearest brace at the margin, upwards, opens the body. A closing brace on the line itself
    // is passed over, as it ends the very function wanted.
    for (int j = at; j >= 0; --j) {
        if (lines[j].startsWith(u'{')) {
            open = j;
            break;
        }
        if (lines[j].startsWith(u'}') && j != at)
            break; // a function ended above the line
    }
    if (open < 0 && !endsStatement(here)) {
        // The line is in a function's header: its brace follows within a few lines.
        for (int k = at + 1; k < n && k <= at + 4 && !lines[k].trimmed().isEmpty(); ++k) {
            // Tested before endsStatement, which would take the opening brace for the end of a
            // statement.
            if (lines[k].startsWith(u'{')) {
                open = k;
                break;
            }
            if (endsStatement(lines[k]))
                break;
        }
    }
    if (open >= 0) {
        int close = -1;
        for (int k = open + 1; k < n; ++k) {
            if (lines[k].startsWith(u'}')) {
                close = k;
                break;
            }
        }
        const int first = headerStart(lines, open);
        // Without a closing brace `close` stays -1 and fails here. Namespaces, and blocks with no
        // bracket in their header such as a plain struct, are not functions either. The later test
        // of `first` against `at` turns away a comment just above a header: the search downwards
        // finds the brace from there, but the header starts below the comment.
        bool isFunction = close >= at && first < open;
        for (int k = first; isFunction && k < open; ++k)
            isFunction = !lines[k].startsWith(QLatin1String("namespace"));
        bool hasCall = false;
        for (int k = first; k < open; ++k)
            hasCall = hasCall || lines[k].contains(u'(');
        if (isFunction && hasCall && first <= at)
            return {first + 1, close + 1, true};
    }
    return {std::max(1, line - SourcePane::contextLines),
            std::min(n, line + SourcePane::contextLines), false};
}

SourcePane::SourcePane(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("quelltext"));
    setAccessibleName(QStringLiteral("Quelltext"));
    // Sets the interaction flags itself, so the flags that add the keyboard have to follow it.
    setReadOnly(true);
    // The caret walks the lines, so that a screen reader reads them one by one.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    // Only the face: the size stays the window's, so that Ctrl++ and Ctrl+- reach the code too.
    QFont mono;
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Monospace")});
    // Steers the choice to another fixed-width face where none of the named families is installed.
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    setFont(mono);
    setPlaceholderText(QStringLiteral("Kein Schritt gewählt."));
    setAccessibleDescription(placeholderText());
}

QString SourcePane::resourcePath(const QString& file)
{
    return QStringLiteral(":/lorvan/source/") + file;
}

const QStringList* SourcePane::linesOf(const QString& file)
{
    auto found = files_.find(file);
    if (found == files_.end()) {
        QFile source(resourcePath(file));
        // A file that gives no lines is not remembered, so the next request tries it again.
        if (file.contains(QLatin1String("..")) || !source.open(QIODevice::ReadOnly))
            return nullptr;
        QString text = QString::fromUtf8(source.readAll());
        // A final newline would otherwise split off an empty last line, and a line number one past
        // the end would be accepted.
        if (text.endsWith(u'\n'))
            text.chop(1);
        found = files_.insert(file, text.split(u'\n'));
    }
    return &*found;
}

void SourcePane::showStep(const QModelIndex& index)
{
    const QString file = index.isValid() ? index.data(FileRole).toString() : QString();
    if (file.isEmpty()) {
        showPlace(QString(), 0);
        return;
    }
    showPlace(file, index.data(LineRole).toInt(), index.data(CallFileRole).toString(),
              index.data(CallLineRole).toInt());
}

void SourcePane::showPlace(const QString& file, int line, const QString& callFile, int callLine)
{
    // The same place again rebuilds nothing, so the reader's caret and scroll position stay.
    if (file == file_ && line == line_ && callFile == callFile_ && callLine == callLine_ &&
        !file.isEmpty())
        return;
    file_ = file;
    line_ = line;
    callFile_ = callFile;
    callLine_ = callLine;
    // Reset before the early returns below, so that after a message no marked line or excerpt of
    // the previous place is reported.
    marked_ = 0;
    markedCall_ = 0;
    shown_ = {};
    markedBlock_ = -1;
    callBlock_ = -1;
    if (file.isEmpty()) {
        showMessage(QString());
        return;
    }
    const QStringList* lines = linesOf(file);
    if (!lines) {
        showMessage(QStringLiteral("Quelltext nicht gefunden: %1").arg(file));
        return;
    }
    shown_ = excerptAround(*lines, line);
    // Empty only for a line outside the file, 0 included.
    if (shown_.isEmpty()) {
        showMessage(QStringLiteral("%1 hat keine Zeile %2.").arg(file).arg(line));
        return;
    }
    // The caller first, at the statement that made the call, as a debugger's frame above.
    const QStringList* callerLines = callFile.isEmpty() || callLine <= 0 ? nullptr : linesOf(callFile);
    const Excerpt caller = callerLines ? excerptAround(*callerLines, callLine) : Excerpt{};
    numberWidth_ = int(QString::number(std::max(shown_.last, caller.last)).size());
    QStringList text;
    auto add = [&](const QStringList& from, const Excerpt& excerpt, int at, int* block) {
        for (int k = excerpt.first; k <= excerpt.last; ++k) {
            const bool mark = k == at;
            // Each entry becomes one text block when joined, so the size before appending is this
            // line's block number.
            if (mark)
                *block = int(text.size());
            // One arg call fills in the mark and the code together, so a "%2" or "%3" within the
            // code stays as written.
            text << QStringLiteral("%1%2 %3")
                        .arg(k, numberWidth_)
                        .arg(mark ? QStringLiteral("▶") : QStringLiteral(" "), from[k - 1]);
        }
    };
    if (!caller.isEmpty()) {
        text << QStringLiteral("// %1, aufgerufen in Zeile %2:").arg(callFile).arg(callLine);
        add(*callerLines, caller, callLine, &callBlock_);
        text << QString() << QStringLiteral("// %1:").arg(file);
        markedCall_ = callLine;
    }
    add(*lines, shown_, line, &markedBlock_);
    marked_ = line;
    setPlainText(text.join(u'\n'));
    markLines();
    const QString code = (*lines)[line - 1].trimmed();
    QString description = QStringLiteral("%1, Zeile %2: %3").arg(file).arg(line).arg(code);
    if (!caller.isEmpty())
        description += QStringLiteral(", aufgerufen in %1, Zeile %2: %3")
                           .arg(callFile)
                           .arg(callLine)
                           .arg((*callerLines)[callLine - 1].trimmed());
    setAccessibleDescription(description);
}

void SourcePane::showMessage(const QString& text)
{
    setPlainText(text);
    // Takes away the bands and grey numbers of the place shown before.
    setExtraSelections({});
    setAccessibleDescription(text.isEmpty() ? placeholderText() : text);
}

// The marked line in a band across the pane, the line numbers in grey: both in colours that
// keep the text at 4.5:1 or better.
void SourcePane::markLines()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat number;
    number.setForeground(QColor(90, 90, 90));
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextEdit::ExtraSelection sel;
        sel.cursor = QTextCursor(block);
        sel.cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, numberWidth_);
        sel.format = number;
        marks << sel;
    }
    if (callBlock_ >= 0) {
        QTextEdit::ExtraSelection band;
        // The cursor selects nothing: with FullWidthSelection its position alone picks the line
        // that gets the band.
        band.cursor = QTextCursor(document()->findBlockByNumber(callBlock_));
        band.format.setBackground(selectionBandColour());
        band.format.setForeground(partTextColour());
        band.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.prepend(band);
    }
    if (markedBlock_ >= 0) {
        QTextEdit::ExtraSelection band;
        band.cursor = QTextCursor(document()->findBlockByNumber(markedBlock_));
        band.format.setBackground(selectionBandColour());
        band.format.setForeground(partTextColour());
        band.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.prepend(band);
        // The caret on the marked line: it is in sight, and the keys start there.
        QTextCursor caret(document()->findBlockByNumber(markedBlock_));
        // Past the number, the mark and the space: with three-digit numbers the caret lands at
        // column 5, on the first character of the source line.
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, numberWidth_ + 2);
        setTextCursor(caret);
        centerCursor();
    }
    setExtraSelections(marks);
}

void SourcePane::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // Another text size changes the lines' heights and could push the marked line out of sight.
    if (event->type() == QEvent::FontChange)
        centerCursor();
}

Excerpt SourcePaneInspector::shownLines() const { return pane.shown_; }

} // namespace ereignisweg
