#include "messages.h"

#include "conversions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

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
    box.exec();
}

std::optional<std::array<std::int32_t, 3>> readComponents(const QLineEdit* red,
                                                          const QLineEdit* green,
                                                          const QLineEdit* blue, QWidget* parent)
{
    try {
        // Text with anything but ASCII becomes bytes above 0x7F in UTF-8, which never convert.
        return std::array{conversions::parseInt32(red->text().toStdString()),
                          conversions::parseInt32(green->text().toStdString()),
                          conversions::parseInt32(blue->text().toStdString())};
    } catch (const conversions::ConversionError&) {
        showBadNumber(parent);
        return std::nullopt;
    }
}

} // namespace toolkit
