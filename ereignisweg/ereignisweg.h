#pragma once

#include "outline.h"
#include "recorder.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QPushButton;
class QShortcut;
class QTreeWidget;
class QTreeWidgetItem;

namespace ereignisweg {

// The road of each user action beside the program's windows: a block per action, a row per
// step with its part of the split, its window or the model, and its call. A selected row outlines
// the controls of its step in their window; "Zeitlupe" walks the newest block row by row;
// "Als Diagramm kopieren" puts the newest block on the clipboard as a Mermaid diagram.
class EreigniswegWindow : public QWidget {
    Q_OBJECT
public:
    // Titled after the main window; placed beside the program's windows on first showing.
    explicit EreigniswegWindow(QWidget* mainForm);
    ~EreigniswegWindow() override;

    // Adds what was recorded since the last call; otherwise rows come at most once a frame.
    void flush();
    bool replaying() const;
    // The outline that the selected row shows, if any. For tests.
    const Outline* outline() const { return outline_; }
    QTreeWidget* tree() const { return tree_; }

    // Rows come at most this often while steps arrive, e.g. under a held arrow key.
    static constexpr int frameMs = 16;
    // How long "Zeitlupe" shows each row.
    static constexpr int replayRowMs = 1000;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void recorded();
    void clearRows();
    void showOutline();
    void removeOutline();
    void setReplaying(bool on);
    void replayNext();
    void copyDiagram();
    void placeBesideForms();
    QTreeWidgetItem* newestBlockItem() const;

    QPointer<QWidget> mainForm_;
    QTreeWidget* tree_ = nullptr;
    QPushButton* clearBtn_ = nullptr;
    QPushButton* replayBtn_ = nullptr;
    QPushButton* copyBtn_ = nullptr;
    QTimer frame_;
    QTimer replay_;
    int replayRow_ = 0;
    QPointer<Outline> outline_;
    bool placed_ = false;
    int shownBlocks_ = 0; // how many blocks of the recorder's have items, counted from the newest
};

// The part of a program that makes the window: F12 in every window of the program opens and
// closes it; "--ereignisweg" on the command line opens it at start.
class Companion : public QObject {
    Q_OBJECT
public:
    explicit Companion(QWidget* mainForm);
    ~Companion() override;

    void toggle();
    EreigniswegWindow* window() const { return window_.get(); }

private:
    void open(bool activate);

    QPointer<QWidget> mainForm_;
    QPointer<QShortcut> f12_; // the main window's, so that it works in every window
    std::unique_ptr<EreigniswegWindow> window_;
};

// Turns recording on and gives every program its companion. Programs call nothing: linking this
// library does it at the application's start.
void install();

} // namespace ereignisweg
