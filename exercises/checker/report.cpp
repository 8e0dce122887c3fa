#include "report.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

namespace check {

namespace {

QtMessageHandler passOn = nullptr;
std::atomic<unsigned> progress{0};
int stallLimit = 10;
// A loop that keeps writing trace lines makes progress, yet never ends.
constexpr int runLimit = 30;
std::atomic<bool> overran{false};
pthread_t checkThread;

// The last lines of the road, kept where the handler can write them without allocating.
constexpr int roadKept = 20;
char road[roadKept][200];
std::atomic<unsigned> roadCount{0};

// The program and the libraries it loaded, read before any fault: dl_iterate_phdr is no call
// for a signal handler.
struct Module {
    char path[512];
    ElfW(Addr) bias;
    ElfW(Addr) low;
    ElfW(Addr) high;
};
Module modules[64];
int moduleCount = 0;
char ownPath[512];

int addModule(dl_phdr_info* info, size_t, void*)
{
    if (moduleCount == 64)
        return 1;
    Module& m = modules[moduleCount];
    const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : ownPath;
    std::snprintf(m.path, sizeof m.path, "%s", name);
    m.bias = info->dlpi_addr;
    m.low = ~ElfW(Addr){0};
    m.high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        m.low = std::min(m.low, info->dlpi_addr + segment.p_vaddr);
        m.high = std::max(m.high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    ++moduleCount;
    return 0;
}

// Only write(2) from here on: the handler may interrupt malloc or the message handler.
void say(const char* text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

void sayHex(ElfW(Addr) value)
{
    char digits[2 + 2 * sizeof value + 1];
    char* end = digits + sizeof digits - 1;
    *end = '\0';
    char* p = end;
    do {
        *--p = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value);
    *--p = 'x';
    *--p = '0';
    say(p);
}

void sayFrame(ElfW(Addr) address)
{
    for (int i = 0; i < moduleCount; ++i) {
        if (address >= modules[i].low && address < modules[i].high) {
            say("lorvan-check: frame ");
            say(modules[i].path);
            say(" ");
            sayHex(address - modules[i].bias);
            say("\n");
            return;
        }
    }
}

void report(int signal, siginfo_t*, void* context)
{
    char seconds[8];
    if (signal == SIGUSR1 && overran) {
        std::snprintf(seconds, sizeof seconds, "%d", runLimit);
        say("lorvan-check: unfinished ");
        say(seconds);
        say("\n");
    } else if (signal == SIGUSR1) {
        std::snprintf(seconds, sizeof seconds, "%d", stallLimit);
        say("lorvan-check: stalled ");
        say(seconds);
        say("\n");
    } else {
        say("lorvan-check: crashed ");
        say(sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
        say("\n");
    }
    const unsigned kept = roadCount.load();
    for (unsigned i = kept > roadKept ? kept - roadKept : 0; i < kept; ++i) {
        say("lorvan-check: road ");
        say(road[i % roadKept]);
        say("\n");
    }
#if defined(__x86_64__)
    // The faulting instruction itself; the frames below are return addresses.
    sayFrame(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    void* frames[64];
    const int count = backtrace(frames, 64);
    // One byte back from a return address lies in the call, on the caller's line.
    for (int i = 1; i < count; ++i)
        sayFrame(reinterpret_cast<ElfW(Addr)>(frames[i]) - 1);
    say("lorvan-check: end of report\n");
    ::_exit(signal == SIGUSR1 ? 3 : 128 + signal);
}

void watchdog()
{
    unsigned seen = progress.load();
    const auto start = std::chrono::steady_clock::now();
    auto since = start;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const unsigned now = progress.load();
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= std::chrono::seconds(stallLimit)) {
            pthread_kill(checkThread, SIGUSR1);
            return;
        }
        if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(runLimit)) {
            overran = true;
            pthread_kill(checkThread, SIGUSR1);
            return;
        }
    }
}

} // namespace

RoadCapture::RoadCapture()
{
    lines().clear();
    QLoggingCategory::setFilterRules(QStringLiteral("lorvan.mvc.debug=true"));
    passOn = qInstallMessageHandler(capture);
}

RoadCapture::~RoadCapture()
{
    qInstallMessageHandler(passOn);
    QLoggingCategory::setFilterRules(QString());
}

QStringList& RoadCapture::lines()
{
    static QStringList captured;
    return captured;
}

void RoadCapture::capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "lorvan.mvc") != 0) {
        passOn(type, context, message);
        return;
    }
    lines() << message;
    const unsigned slot = roadCount.load() % roadKept;
    std::snprintf(road[slot], sizeof road[slot], "%s", qPrintable(message));
    roadCount.fetch_add(1);
    progressed();
}

void progressed() { progress.fetch_add(1); }

void watchOver(int stallSeconds)
{
    stallLimit = stallSeconds;
    checkThread = pthread_self();
    const ssize_t length = ::readlink("/proc/self/exe", ownPath, sizeof ownPath - 1);
    ownPath[length > 0 ? length : 0] = '\0';
    dl_iterate_phdr(addModule, nullptr);
    // The first backtrace loads the unwinder, which a handler must not have to do.
    void* warm[2];
    backtrace(warm, 2);

    // A deep recursion has used up the stack: the report runs on a stack of its own.
    static char alternate[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = report;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGUSR1})
        sigaction(signal, &action, nullptr);
    std::thread(watchdog).detach();
}

} // namespace check
