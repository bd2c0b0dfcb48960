#include "app/ReplaceFileSafely.h"

#include "TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace
{
// Lowers the process's file-size limit, as a full disk or a quota would cut a write short, and ignores the
// signal the kernel sends with it, so the write fails with an error or comes back short instead.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

juce::MemoryBlock bytes(size_t size, char fill)
{
    juce::MemoryBlock block(size);
    block.fillWith(static_cast<juce::uint8>(fill));
    return block;
}

struct WriteCase
{
    const char* name;
    size_t size;                     // the stream buffers 16 KiB: smaller data is written out by flush()
    std::optional<rlim_t> sizeLimit; // none: no limit
    bool folderExists;
    bool replaced;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

const WriteCase writeCases[] = {
    {"SmallNoLimit", 3000, std::nullopt, true, true},
    {"LargeNoLimit", 40000, std::nullopt, true, true},
    // flush() drops the result of its short write: only the size of the written file shows it.
    {"SmallCutShortWhenFlushed", 3000, 1000, true, false},
    {"SmallNothingFits", 3000, 0, true, false},
    {"LargeCutShortWhenWritten", 40000, 20000, true, false},
    {"MissingFolder", 3000, std::nullopt, false, false},
};

class ReplaceFileSafelyTest : public ::testing::TestWithParam<WriteCase>
{
protected:
    void TearDown() override { dir.deleteRecursively(); }

    const juce::File dir = makeTempFolder("zolta-replace-");
};

TEST_P(ReplaceFileSafelyTest, ReplacesOnlyAfterEverythingIsWritten)
{
    const auto& c = GetParam();
    ASSERT_TRUE(dir.isDirectory());
    const auto target = dir.getChildFile(c.folderExists ? "state.bin" : "missing/state.bin");
    const auto old = bytes(500, 'o');
    if (c.folderExists)
    {
        ASSERT_TRUE(target.replaceWithData(old.getData(), old.getSize()));
    }

    const auto fresh = bytes(c.size, 'n');
    bool result = false;
    {
        std::optional<FileSizeLimit> limit;
        if (c.sizeLimit)
            limit.emplace(*c.sizeLimit);
        result = replaceFileSafely(target, fresh);
    }

    EXPECT_EQ(result, c.replaced) << c.name;
    if (c.folderExists)
    {
        juce::MemoryBlock now;
        ASSERT_TRUE(target.loadFileAsData(now)) << c.name;
        EXPECT_TRUE(now == (c.replaced ? fresh : old)) << c.name;
        // No temporary file is left beside the target, whatever happened.
        EXPECT_EQ(dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << c.name;
    }
    else
    {
        EXPECT_FALSE(target.getParentDirectory().exists()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFileSafelyTest, ::testing::ValuesIn(writeCases));
} // namespace
