// Loaded into a program through QT_QPA_GENERIC_PLUGINS=lorvanrows: once the program's windows
// show, it does the README's action of the stage (tests/support/roadaction.h), opens the
// Ereignisweg with F12, prints every row the window then lists and ends the program. So a
// check sees what an installed program shows, from outside the program's own code.

#include "roadaction.h"
#include "steproles.h"

#include <QAbstractItemModel>
#include <QGenericPlugin>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

namespace {

#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
const char* const mainWindow = "FarbForm";
#elif LORVAN_STAGE == 1
const char* const mainWindow = "FarbForm2";
#else
const char* const mainWindow = "farbForm";
#endif

QWidget* shown(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

QTreeView* ereigniswegList()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qstrcmp(w->metaObject()->className(), "ereignisweg::EreigniswegWindow") == 0 &&
            w->isVisible())
            return w->findChild<QTreeView*>();
    }
    return nullptr;
}

// Each row as the list shows it (a block's title, then its steps), and, for a step, the
// statement that made it and the one that called it, with their folders.
void printRows(const QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < model.columnCount(); ++column)
            columns << model.index(row, column).data().toString();
        const QModelIndex first = model.index(row, 0);
        columns << first.data(ereignisweg::PlaceRole).toString()
                << first.data(ereignisweg::FromRole).toString();
        std::printf("row: %s\n", qPrintable(columns.join(QLatin1Char('\t'))));
    }
}

void run()
{
    QWidget* main = shown(mainWindow);
    if (!main || !QTest::qWaitForWindowExposed(main)) {
        // Before the program's windows are made: again at the next turn of its event loop.
        QTimer::singleShot(0, qApp, run);
        return;
    }
    road::prepare();
    road::perform();
    road::activate(main);
    QTest::keyClick(main->windowHandle(), Qt::Key_F12);
    QTreeView* list = ereigniswegList();
    if (!list || !QTest::qWaitForWindowExposed(list->window()))
        qFatal("no Ereignisweg after F12");
    printRows(*list->model());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

class RowsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "lorvanrows.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("lorvanrows"), Qt::CaseInsensitive) != 0)
            return nullptr;
        auto* driver = new QObject;
        QTimer::singleShot(0, driver, run);
        return driver;
    }
};

#include "rowsplugin.moc"
