#include "messages.h"

#include "probe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

QString titleFromFileName(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return titleFromFileName(QCoreApplication::applicationFilePath()); }

void showBadNumber(QWidget* parent, const QString& text, std::source_location where)
{
    watch::told(parent, text, where);
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    // A message box has a title and a close button, nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    // Modal, it keeps the mouse from every window of the program, so it must show above them
    // all, topmost ones included: a window manager stacks it under them otherwise.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Some desktop themes put an icon on dialog buttons; the box shows its text alone.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Wide enough that the window manager need not shorten the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(200, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

} // namespace toolkit
