// A program's start-up as a process of its own, to the first paint of its windows: what main()
// does, ending at once when everything showing at start has been painted. With --plain the same
// for the plain-Qt windows of the same controls. With --memory it first prints the private
// memory at that moment: Private_Dirty of /proc/self/smaps_rollup in kB, the pages this process
// wrote (heap, stacks, relocated library data). Clean library pages are left out: they count as
// private only while no other process maps the same library, so they depend on what else runs.
#include LORVAN_PROGRAM_HEADER
#include "firstpaint.h"
#include "memory.h"
#include "plainwindows.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool hasOption(int argc, char* argv[], const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool plainWindows = hasOption(argc, argv, "--plain");
    const bool memory = hasOption(argc, argv, "--memory");
    QApplication application(argc, argv);
    // Ending here leaves out the shutdown, which a start-up figure does not include.
    const bench::FirstPaint firstPaint([memory] {
        if (memory)
            std::printf("private_kB %ld\n", bench::privateMemoryKb());
        std::fflush(stdout);
        std::_Exit(0);
    });
    if (plainWindows) {
        const plain::Program program = plain::createForms(LORVAN_STAGE);
        for (QWidget* w : program.shownAtStart)
            w->show();
        return QApplication::exec();
    }
    toolkit::FormApplication forms;
    createForms(forms);
    return forms.run();
}
