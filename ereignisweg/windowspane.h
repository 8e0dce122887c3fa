#pragma once

#include "looks.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QScrollArea>

class QLabel;

namespace ereignisweg {

struct Step;
class WindowsCanvas;

// The program's windows as they looked right after the selected step, each drawn by a twin of
// its controls as the window draws itself; what the step changed is outlined in its part's
// colour. Above them, in words, what a screen reader hears of them.
class WindowsPane : public QScrollArea {
    Q_OBJECT
public:
    explicit WindowsPane(QWidget* parent = nullptr);

    // The step's moment, or nothing for no step.
    void showStep(const Step* step);
    // "nach Schritt 2: eingestellte Farbe weiß, Modell hält 255, 128, 0".
    const QString& spoken() const { return spoken_; }

    // A window's picture as the pane shows it.
    struct Picture {
        QString name;  // the window's, "farbForm"
        QString title; // its caption
        QPixmap pixmap;
        QList<QRect> changed; // outlined: the controls the step changed, in the picture
        bool isNew = false;   // the window appeared in the step
        std::shared_ptr<const WindowLook> look;
    };
    const QList<Picture>& pictures() const { return pictures_; }

    // What the step changed in words, and what the windows and models showed after it.
    static QString describe(const Step& step);
    // A colour as the pane tells it: "weiß", "255, 128, 0".
    static QString colourWords(QRgb colour);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintPictures();

    QLabel* heading_ = nullptr;
    WindowsCanvas* canvas_ = nullptr;
    std::shared_ptr<const Moment> after_, before_;
    QColor changedColour_;
    bool stale_ = false; // a step came while the pane was not in sight
    QString spoken_;
    QList<Picture> pictures_;
};

} // namespace ereignisweg
