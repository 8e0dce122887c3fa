#include "messages.h"

#include "conversions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

QString titleFromFileName(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return titleFromFileName(QCoreApplication::applicationFilePath()); }

void showBadNumber(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), QStringLiteral("Falsche Eingabe!!!"),
                    QMessageBox::Ok, parent);
    // A message box has a title and a close button, nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    // Some desktop themes put an icon on dialog buttons; the box shows its text alone.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Wide enough that the window manager need not shorten the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(200, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

std::optional<Components> readComponents(const QLineEdit* red, const QLineEdit* green,
                                         const QLineEdit* blue, QWidget* parent)
{
    try {
        // Text with anything but ASCII becomes bytes above 0x7F in UTF-8, which never convert.
        // The braces convert in order: red, then green, then blue.
        return Components{conversions::parseInt32(red->text().toStdString()),
                          conversions::parseInt32(green->text().toStdString()),
                          conversions::parseInt32(blue->text().toStdString())};
    } catch (const conversions::ConversionError&) {
        showBadNumber(parent);
        return std::nullopt;
    }
}

} // namespace toolkit
