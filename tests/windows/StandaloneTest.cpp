// Runs the standalone program as a user would: it opens its window, and a close
// request makes it save its state and quit.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <windows.h>

#include <string>

namespace
{
const wchar_t* const title = L"Brumex Zolta 0.1.7";

juce::File settingsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Quorix/Brumex Zolta");
}

struct Program
{
    Program()
    {
        std::wstring commandLine = L"\"" + std::wstring(exe().getFullPathName().toWideCharPointer()) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process);
    }
    ~Program()
    {
        if (!started)
            return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    static juce::File exe() { return juce::File(ZOLTA_STANDALONE_EXE); }

    // A fresh Wine prefix takes about ten seconds to show the first window.
    HWND waitForWindow(DWORD milliseconds)
    {
        for (DWORD waited = 0; waited < milliseconds; waited += 100)
        {
            if (HWND window = FindWindowW(nullptr, title); window != nullptr && IsWindowVisible(window))
                return window;
            if (WaitForSingleObject(process.hProcess, 100) != WAIT_TIMEOUT)
                return nullptr;
        }
        return nullptr;
    }

    bool exitsWithin(DWORD milliseconds, DWORD* code)
    {
        if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0)
            return false;
        return GetExitCodeProcess(process.hProcess, code) != 0;
    }

    BOOL started = FALSE;
    PROCESS_INFORMATION process{};
};

TEST(Standalone, OpensItsWindowAndSavesItsStateWhenAskedToClose)
{
    const auto stateFile = settingsFolder().getChildFile("state.bin");
    stateFile.deleteFile();

    Program program;
    ASSERT_TRUE(program.started) << Program::exe().getFullPathName();
    const HWND window = program.waitForWindow(60000);
    ASSERT_NE(window, nullptr) << "no window titled Brumex Zolta 0.1.7";

    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_GE(frame.right - frame.left, 340);
    EXPECT_GE(frame.bottom - frame.top, 300);
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(program.exitsWithin(30000, &code)) << "still running after the close request";
    EXPECT_EQ(code, 0u);

    juce::MemoryBlock state;
    ASSERT_TRUE(stateFile.loadFileAsData(state)) << stateFile.getFullPathName();
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "BrumexZolta");
}
} // namespace
