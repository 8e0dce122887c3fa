#pragma once

#include <fstream>
#include <string>

namespace bench {

// Private_Dirty of /proc/self/smaps_rollup in kB: the pages this process wrote (heap, stacks,
// relocated library data). Clean library pages are left out: they count as private only while no
// other process maps the same library, so they depend on what else runs.
inline long privateMemoryKb()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    const std::string key = "Private_Dirty:";
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

} // namespace bench
