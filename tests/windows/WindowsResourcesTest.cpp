// The standalone program's Windows resources as Windows reads them back: icon groups, version block,
// manifest.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The layout of an icon group resource.
#pragma pack(push, 2)
struct IconGroupHeader
{
    WORD reserved, type, count;
};
struct IconGroupEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// This test program links the same resources as the standalone program, whose file is read as data.
struct Binary
{
    std::string label;
    std::wstring path;
    HMODULE module;
};

std::vector<Binary> binaries()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<Binary> all{{"this test program", self, GetModuleHandleW(nullptr)}};
#ifdef ZOLTA_STANDALONE_EXE
    const std::wstring standalone = juce::File(ZOLTA_STANDALONE_EXE).getFullPathName().toWideCharPointer();
    all.push_back({"the standalone program", standalone,
                   LoadLibraryExW(standalone.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)});
#endif
    return all;
}

const unsigned char* resourceData(HMODULE module, const wchar_t* name, const wchar_t* type, DWORD* size)
{
    const HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
}

void expectIconGroup(HMODULE module, const std::wstring& group)
{
    DWORD size = 0;
    const auto* data = resourceData(module, group.c_str(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, &size);
    ASSERT_NE(data, nullptr);
    IconGroupHeader header;
    std::memcpy(&header, data, sizeof(header));
    ASSERT_EQ(header.count, 4);
    ASSERT_GE(size, sizeof(header) + header.count * sizeof(IconGroupEntry));

    std::vector<int> sides;
    for (int i = 0; i < header.count; ++i)
    {
        IconGroupEntry entry;
        std::memcpy(&entry, data + sizeof(header) + i * sizeof(entry), sizeof(entry));
        const int side = entry.width == 0 ? 256 : entry.width;
        sides.push_back(side);
        EXPECT_EQ(entry.bitCount, 32) << side;

        DWORD imageSize = 0;
        const auto* image =
            resourceData(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3) /* RT_ICON */, &imageSize);
        ASSERT_TRUE(image != nullptr && imageSize > 8) << side;
        const bool png = std::memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0;
        EXPECT_EQ(png, side == 256) << side;
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 256}));
}

void expectVersionBlock(const std::wstring& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);

    struct Case
    {
        const wchar_t* key;
        const wchar_t* text;
    };
    const Case cases[] = {{L"CompanyName", L"Quorix Company"},
                          {L"FileDescription", L"Brumex Zolta"},
                          {L"ProductName", L"Brumex Zolta"},
                          {L"FileVersion", L"0.1.7"},
                          {L"ProductVersion", L"0.1.7"}};
    for (const auto& c : cases)
    {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + c.key;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), &value, &length));
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), c.text);
    }

    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    for (const DWORD ms : {fixed->dwFileVersionMS, fixed->dwProductVersionMS})
        EXPECT_EQ(ms, 0x00000001u);
    for (const DWORD ls : {fixed->dwFileVersionLS, fixed->dwProductVersionLS})
        EXPECT_EQ(ls, 0x00070000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

std::string manifestOf(HMODULE module)
{
    DWORD size = 0;
    const auto* data =
        resourceData(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */, &size);
    return data == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

TEST(WindowsResources, BothIconGroupsHold16To48PixelImagesAndA256PixelPng)
{
    for (const auto& binary : binaries())
        for (const std::wstring group : {L"IDI_ICON1", L"IDI_ICON2"})
        {
            SCOPED_TRACE(binary.label + (group.back() == L'1' ? ", IDI_ICON1" : ", IDI_ICON2"));
            ASSERT_NE(binary.module, nullptr);
            expectIconGroup(binary.module, group);
        }
}

TEST(WindowsResources, VersionBlockNamesTheCompanyProductAndVersionInUsEnglish)
{
    for (const auto& binary : binaries())
    {
        SCOPED_TRACE(binary.label);
        expectVersionBlock(binary.path);
    }
}

// What the manifest does is seen in this process; the standalone program must carry the same one.
TEST(WindowsResources, ManifestRunsAsInvokerWithCommonControlsSix)
{
    HANDLE context = nullptr;
    ASSERT_TRUE(GetCurrentActCtx(&context));
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
    ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &runLevel,
                             sizeof(runLevel), nullptr));
    ReleaseActCtx(context);
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(runLevel.UiAccess, 0u);

    // Without the dependency the system's version 5 library would load instead of the side-by-side one.
    const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(controls, path, MAX_PATH);
    std::wstring lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), towlower);
    EXPECT_NE(lower.find(L"common-controls"), std::wstring::npos);
    EXPECT_NE(lower.find(L"_6.0."), std::wstring::npos);
    FreeLibrary(controls);

    const auto own = manifestOf(GetModuleHandleW(nullptr));
    ASSERT_FALSE(own.empty());
    for (const auto& binary : binaries())
        EXPECT_EQ(manifestOf(binary.module), own) << binary.label;
}
} // namespace
