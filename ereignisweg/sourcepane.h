#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QStringList>

class QModelIndex;

namespace ereignisweg {

// The lines of a file to show for one of its lines, counted from 1: the function that holds
// the line, from its header to its closing brace; a few lines around it where no function does
// (a declaration, a line between functions).
struct Excerpt {
    int first = 0;
    int last = 0;
    bool function = false;
    bool isEmpty() const { return first == 0; }
};
Excerpt excerptAround(const QStringList& lines, int line);

// The "Quelltext" pane: the code of the selected step, read only, in a fixed-width face at the
// window's text size, each line with its number and the step's line marked ("▶" and a band).
// The code comes from the program itself (a resource), so an installed program shows it too.
class SourcePane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SourcePane(QWidget* parent = nullptr);

    // A file by its path relative to the checkout ("folder/file.cpp") and a line in it; an empty
    // path shows nothing. With the statement that called it, the caller's lines come first, that
    // statement marked too.
    void showPlace(const QString& file, int line, const QString& callFile = {}, int callLine = 0);
    // The place of a step row of the step model (FileRole, LineRole); a block row shows nothing.
    void showStep(const QModelIndex& index);

    QString shownFile() const { return file_; }
    // The marked line's number in its file, 0 if none is marked; the caller's marked line.
    int markedLine() const { return marked_; }
    int markedCallLine() const { return markedCall_; }

    // Where the lesson files are, their paths relative to the checkout appended.
    static QString resourcePath(const QString& file);
    // Lines shown before and after a line that is in no function.
    static constexpr int contextLines = 3;

protected:
    void changeEvent(QEvent* event) override;

private:
    friend struct SourcePaneInspector;

    const QStringList* linesOf(const QString& file);
    void showMessage(const QString& text);
    void markLines();

    QString file_;
    int line_ = 0;
    QString callFile_;
    int callLine_ = 0;
    int marked_ = 0;
    int markedCall_ = 0;
    int callBlock_ = -1;
    Excerpt shown_;
    int numberWidth_ = 0;
    int markedBlock_ = -1; // the marked line's block in the pane's text
    QHash<QString, QStringList> files_;
};

} // namespace ereignisweg
