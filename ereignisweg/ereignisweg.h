#pragma once

#include "outline.h"
#include "recorder.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeView;

namespace ereignisweg {

class DiagramView;
class FlatSteps;
class ObjectsPane;
class SourcePane;
class StepModel;
class WindowsPane;

// The road of each user action beside the program's windows: a block per action, a row per
// step with its part of the split, its window or the model, its call with what it read, set or
// was answered, and the statement that made it. A selected row outlines the controls of its step
// in their window and shows its function in "Quelltext" and its action in "Diagramm";
// "Zeitlupe" walks the newest block row by row; "Als Diagramm kopieren" puts the newest block on
// the clipboard as a Mermaid diagram; Ctrl++ and Ctrl+- make the text larger and smaller.
class EreigniswegWindow : public QWidget {
    Q_OBJECT
public:
    // Titled after the main window; placed beside the program's windows on first showing.
    explicit EreigniswegWindow(QWidget* mainForm);
    ~EreigniswegWindow() override;

    // Adds what was recorded since the last call; otherwise rows come at most once a frame.
    void flush();
    bool replaying() const;
    QTreeView* tree() const { return tree_; }
    StepModel* steps() const { return model_; }
    QTabWidget* panes() const { return panes_; }
    DiagramView* diagram() const { return diagram_; }
    SourcePane* source() const { return source_; }
    WindowsPane* windows() const { return windows_; }
    ObjectsPane* objects() const { return objects_; }
    // To the previous or next step (by rows of steps) or action (by its first step), selected as
    // a click selects it, and heard with what the windows showed then.
    void stepBy(int steps);
    void actionBy(int actions);
    // The list row of the newest block's step with that number (from 1), or an invalid index.
    QModelIndex newestRow(int number) const;
    // Selects the list row, as a click does, and shows it.
    void selectRow(const QModelIndex& row);
    // The text's pixel size; Ctrl++ and Ctrl+- change it.
    int textSize() const { return textSize_; }
    void setTextSize(int pixels);
    // Places it beside the program's shown windows, now; once shown, it stays where it is while
    // it covers none of them.
    void placeBesideForms();

    // Rows come at most this often while steps arrive, e.g. under a held arrow key.
    static constexpr int frameMs = 16;
    // How long "Zeitlupe" shows each row.
    static constexpr int replayRowMs = 1000;
    static constexpr int defaultTextSize = 16;
    static constexpr int smallestTextSize = 10;
    static constexpr int largestTextSize = 40;

signals:
    // The selected step changed: its model index (a step row of steps()), or invalid.
    void stepSelected(const QModelIndex& step);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct EreigniswegWindowInspector;

    void buildPanes();
    void buildButtons();
    void buildKeys();
    void recorded();
    void selectionChanged();
    void showOutline(const Step* step);
    void removeOutline();
    void setReplaying(bool on);
    void startReplay();
    void replayNext();
    void copyDiagram();
    void clearSteps();
    void followNewRows();
    void enterList();
    void growWithText(int before);
    void lookAtSteps(bool on);
    void reached(const QModelIndex& row);
    QModelIndex selectedRow() const;

    QPointer<QWidget> mainForm_;
    StepModel* model_ = nullptr;
    FlatSteps* flat_ = nullptr;
    QTreeView* tree_ = nullptr;
    QTabWidget* panes_ = nullptr;
    QSplitter* split_ = nullptr;
    DiagramView* diagram_ = nullptr;
    SourcePane* source_ = nullptr;
    WindowsPane* windows_ = nullptr;
    ObjectsPane* objects_ = nullptr;
    QObject* formsWatch_ = nullptr;
    QPushButton* clearBtn_ = nullptr;
    QPushButton* replayBtn_ = nullptr;
    QPushButton* copyBtn_ = nullptr;
    QList<QPushButton*> stepButtons_; // step back, step on, action back, action on
    bool looking_ = false;
    bool splitSized_ = false;
    QTimer frame_;
    QTimer replay_;
    int replayRow_ = 0;
    QPointer<Outline> outline_;
    bool placed_ = false; // from then on it stays where it covers none of the program's windows
    bool rowsCame_ = false;
    int textSize_ = defaultTextSize;
    QSize unbounded_; // the size for the text, were the screen large enough
    QSize sizeSet_;   // the size last given for the text
};

} // namespace ereignisweg
