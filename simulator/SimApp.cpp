/*
 * Runs the simulator from start to shutdown: it reads the options, builds one instrument and one
 * server per port, and shows a small status window. A clock thread ticks the instruments while the
 * calling thread handles window messages. The window's timer also watches the notify window and
 * the parent process and closes the program when either is gone. Failed and normal runs leave
 * through the same shutdown steps once the simulation has been set up. winsock2.h has to stay
 * above windows.h, which would otherwise bring in the older, conflicting socket declarations.
 */
#include "simulator/SimApp.h"

#include <winsock2.h>
#include <windows.h>
#include <mmsystem.h>
#include <tlhelp32.h>

#include <atomic>
#include <memory>
#include <thread>

#include "simulator/ArchiveSource.h"
#include "simulator/SimLog.h"
#include "simulator/SimOptions.h"
#include "simulator/SimServer.h"

namespace vqsim {

namespace {

// Instrument i listens on this port plus i.
constexpr unsigned short kFirstPort = 50001;
constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMs = 500;
constexpr int kClockStepMs = 2;

// The two lists run in parallel: server i belongs to instrument i, and painting relies on it.
// Servers are declared later and so destroyed first, which matters because their callbacks refer
// to the instruments.
struct Simulation {
    std::vector<std::unique_ptr<Instrument>> instruments;
    std::vector<std::unique_ptr<SimServer>> servers;
    HWND notifyWindow = nullptr;
    HANDLE parent = nullptr;
};

// Gives WindowProc its data. It must be set before the timer or a paint can arrive and may be
// cleared only after the message loop has ended.
Simulation* g_simulation = nullptr;

// Keeps the trailing separator so that a file name can be appended directly.
std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Replaces each unit outside ASCII with a question mark, so the result suits log lines and model
// names but cannot be used to open a file.
std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text) narrow += static_cast<char>(c < 0x80 ? c : '?');
    return narrow;
}

// The process that started this one, opened for waiting; null when it cannot be found.
HANDLE OpenParentProcess()
{
    const DWORD self = GetCurrentProcessId();
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    DWORD parentId = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == self) parentId = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    // SYNCHRONIZE is all that waiting requires. The caller owns the handle and has to close it.
    return parentId ? OpenProcess(SYNCHRONIZE, FALSE, parentId) : nullptr;
}

// Numbers count from 0, so number 0 is shown as instrument 1 with port 50001.
std::wstring StatusLine(const Instrument& instrument, const SimServer& server)
{
    const int connections = server.Connections();
    return L"Instrument " + std::to_wstring(instrument.Number() + 1) + L"   " +
           std::wstring(instrument.GetModel().name, instrument.GetModel().name + strlen(instrument.GetModel().name)) +
           L"   127.0.0.1:" + std::to_wstring(kFirstPort + instrument.Number()) + L"   " +
           (connections ? L"connected (" + std::to_wstring(connections) + L")" : std::wstring(L"waiting")) +
           L"   rate " + std::to_wstring(instrument.UpdateIntervalMs()) + L" ms   readings " +
           std::to_wstring(instrument.Readings()) + L"   blocks served " + std::to_wstring(instrument.BlocksServed());
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: {
        const Simulation& sim = *g_simulation;
        // A null handle is no window either, so running without a notify window ends at the first
        // timer tick.
        const bool notifyGone = !IsWindow(sim.notifyWindow);
        // A timeout of 0 only polls, so the window stays responsive. An unknown parent is null and
        // is not watched.
        const bool parentGone = sim.parent && WaitForSingleObject(sim.parent, 0) == WAIT_OBJECT_0;
        // Goes through WM_CLOSE, whose default handling destroys the window. That leads to
        // WM_DESTROY and the quit message that ends the loop in RunSimulator.
        if (notifyGone || parentGone) PostMessageW(window, WM_CLOSE, 0, 0);
        // TRUE erases the background, so a shorter line leaves no remains of a longer one.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        int y = 8;
        for (size_t i = 0; i < g_simulation->instruments.size(); ++i, y += 20) {
            const std::wstring line = StatusLine(*g_simulation->instruments[i], *g_simulation->servers[i]);
            TextOutW(dc, 8, y, line.c_str(), static_cast<int>(line.size()));
        }
        // Marks the window as painted. Without the BeginPaint and EndPaint pair, WM_PAINT would
        // keep coming.
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateStatusWindow(int instruments)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"VQSimStatus";
    RegisterClassW(&windowClass);
    // The height grows by 20 per instrument to match the line step in WM_PAINT: three instruments
    // give 120.
    return CreateWindowExW(0, windowClass.lpszClassName, L"VQSim - instrument simulator",
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
                           720, 60 + 20 * instruments, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// The settings copy beside an archive: the same stem, "ini".
std::wstring SettingsCopyOf(const std::wstring& dataPath)
{
    // A path without a dot is kept whole and just gets the new ending.
    return dataPath.substr(0, dataPath.find_last_of(L'.')) + L".ini";
}

// The archive of /DATA:, read once and shared by every instrument; nullptr for synthetic signals
// (no archive named, or one that cannot be read, memory running out included).
std::shared_ptr<const Archive> LoadArchive(const std::wstring& path, SimLog& log)
{
    if (path.empty()) {
        log.Write("VQSim: synthetic signals");
        return nullptr;
    }
    // Stands for the case where ReadArchive returns false. An exception replaces it with its own
    // text, and both end in the same log line.
    std::string problem = "not readable";
    try {
        auto archive = std::make_shared<Archive>();
        if (ReadArchive(path, *archive)) {
            ReadRecordedItems(SettingsCopyOf(path), *archive);
            log.Write("VQSim: replaying " + Narrow(path) + " (" + std::to_string(archive->records.size()) + " records)");
            return archive;
        }
    } catch (const std::exception& error) {
        problem = error.what();
    }
    log.Write("VQSim: synthetic signals, archive " + Narrow(path) + ": " + problem);
    return nullptr;
}

}  // namespace

// Returns 0 after a normal run, 2 for a bad command line and 3 when sockets, a port or an
// instrument could not be started.
int RunSimulator(const std::vector<std::wstring>& arguments)
{
    SimLog log(SimLog::DefaultPath());
    SimOptions options;
    const std::wstring problem = ParseOptions(arguments, options);
    if (!problem.empty()) {
        log.Write("VQSim: bad command line: " + Narrow(problem));
        return 2;
    }
    log.Write("VQSim: start, model " + Narrow(options.model) + ", " + std::to_string(options.count) + " instrument(s)");

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        log.Write("VQSim: Windows Sockets did not start");
        return 3;
    }
    // The result is dereferenced at once, so ParseOptions must let through only model names that
    // FindModel knows.
    const Model& model = *FindModel(Narrow(options.model));
    const std::shared_ptr<const Archive> archive = LoadArchive(options.dataPath, log);

    Simulation sim;
    g_simulation = &sim;
    const LoginSettings login = ReadLoginSettings(ExeFolder() + L"VQSim.ini");
    int exitCode = 0;
    try {
        // Stops at the first failure. Servers started before it are stopped by the common shutdown
        // below.
        for (int i = 0; i < options.count && exitCode == 0; ++i) {
            auto source = archive ? MakeArchiveSource(model, archive) : MakeSyntheticSource(model);
            Instrument& instrument = *sim.instruments.emplace_back(std::make_unique<Instrument>(model, i, std::move(source)));
            if (archive) {
                // Done before the server starts, so no client can meet an instrument without its
                // recorded settings.
                ApplySettingsCopy(SettingsCopyOf(options.dataPath), instrument);
            }
            // Refers to the instrument itself, which sits on the heap and does not move when the
            // list grows. It must outlive the server that holds this callback.
            const auto execute = [&instrument](std::string_view line) { return instrument.Execute(line); };
            sim.servers.push_back(std::make_unique<SimServer>(i, execute, login, log, options.debug));
            if (!sim.servers.back()->Start(static_cast<unsigned short>(kFirstPort + i))) {
                log.Write("VQSim: port " + std::to_string(kFirstPort + i) + " of 127.0.0.1 is not free");
                exitCode = 3;
            }
        }
    } catch (const std::exception& error) {
        log.Write(std::string("VQSim: could not start: ") + error.what());
        exitCode = 3;
    }

    // After a failed start this is false, so the thread ends at once and the join below works in
    // either case.
    std::atomic<bool> running{exitCode == 0};
    std::thread clock([&] {
        // Raises the timer resolution so that the 2 ms sleep is not stretched to the much coarser
        // default tick. It needs the matching timeEndPeriod.
        timeBeginPeriod(1);
        while (running) {
            // Taken once per round, so all instruments see the same time.
            const auto now = Instrument::Clock::now();
            for (auto& instrument : sim.instruments) {
                try {
                    // An exception leaving the thread function would terminate the whole process,
                    // so it is caught for each instrument, and the others still get their tick.
                    instrument->Tick(now);
                } catch (const std::exception& error) {
                    // The reading is skipped; the clock goes on with the next one.
                    log.Write(std::string("VQSim: update failed: ") + error.what());
                }
            }
            Sleep(kClockStepMs);
        }
        timeEndPeriod(1);
    });

    if (exitCode == 0) {
        sim.notifyWindow = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(options.notifyWindow));
        sim.parent = OpenParentProcess();
        const HWND window = CreateStatusWindow(options.count);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        SetTimer(window, kWatchTimer, kWatchMs, nullptr);
        // Posted only when every server has started, so the receiver can connect at once. The
        // message carries the status window's handle.
        PostMessageW(sim.notifyWindow, kStartDemoMessage, 0, reinterpret_cast<LPARAM>(window));
        log.Write("VQSim: listening; start notice posted");
        MSG message;
        // GetMessageW returns 0 for the quit message and -1 on error, and the comparison ends the
        // loop on both.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (sim.parent) CloseHandle(sim.parent);
    }
    // The clock is joined first so that no tick can reach an instrument that is being closed. The
    // servers stop while the instruments still exist, and the socket library is released after
    // them.
    running = false;
    clock.join();
    for (auto& instrument : sim.instruments) instrument->Close();
    for (auto& server : sim.servers) server->Stop();
    g_simulation = nullptr;
    WSACleanup();
    log.Write("VQSim: end");
    return exitCode;
}

}  // namespace vqsim
