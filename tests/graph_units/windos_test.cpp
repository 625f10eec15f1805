// The WinDos unit from C: its own routines at the edges (empty names,
// cut parts, nil, missing directories and variables), and the records and
// routines it shares with Dos.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "dos.h"
#include "windos.h"

namespace {

// Each test calls the unit's routines with edge-case input and compares the returned value, the
// filled buffers or the shared doserror, which has to be read before the next call that sets it.
// The split test runs a table whose rows hold a path, its three expected parts and the expected
// flags. The directory test walks a scratch directory through creating, entering, leaving and
// removing, so its steps depend on their order. The last test passes the records of one unit to
// routines that also take those of the other.
struct SplitCase {
    const char *path, *dir, *name, *ext;
    unsigned flags;
};

TEST(WinDos, FileSplitCutsThePartsAndTellsWhatItFound) {
    const SplitCase cases[] = {
        {"C:\\TP\\BIN\\TURBO.EXE", "C:\\TP\\BIN\\", "TURBO", ".EXE", fcdirectory | fcfilename | fcextension},
        {"name", "", "name", "", fcfilename},
        {"", "", "", "", 0},
        {"*.PAS", "", "*", ".PAS", fcfilename | fcextension | fcwildcards},
        {"dir/sub/", "dir/sub/", "", "", fcdirectory},
        {"A?.", "", "A?", ".", fcfilename | fcextension | fcwildcards},
        {"LONGFILENAME.EXTRA", "", "LONGFILE", ".EXT", fcfilename | fcextension},  // 8 and 4 characters
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Each buffer has one character more than its part's limit, for the terminator.
        // LONGFILENAME.EXTRA fills name and ext to the limit as LONGFILE and .EXT.
        char dir[fsdirectory + 1], name[fsfilename + 1], ext[fsextension + 1];
        EXPECT_EQ(filesplit(c.path, dir, name, ext), c.flags);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(ext, c.ext);
    }
    char name[fsfilename + 1];
    EXPECT_EQ(filesplit("X\\Y.Z", nullptr, name, nullptr), fcdirectory | fcfilename | fcextension);
    EXPECT_STREQ(name, "Y");
    EXPECT_EQ(filesplit(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(WinDos, EnvironmentVariablesOrNil) {
    setenv("VELT_WINDOS_TEST", "value", 1);
    ASSERT_NE(getenvvar("VELT_WINDOS_TEST"), nullptr);
    EXPECT_STREQ(getenvvar("VELT_WINDOS_TEST"), "value");
    EXPECT_STREQ(getenvvar("velt_windos_test"), "value");  // DOS names have no case
    EXPECT_EQ(getenvvar("VELT_WINDOS_TEST_NOT_SET"), nullptr);
    EXPECT_EQ(getenvvar(""), nullptr);
    EXPECT_EQ(getenvvar(nullptr), nullptr);
}

TEST(WinDos, DirectoriesSetDosError) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The process number keeps runs side by side apart, and a leftover of the same name is cleared
    // so that the first createdir succeeds.
    const std::string scratch = ::testing::TempDir() + "windos_test_dir_" + std::to_string(getpid());
    std::filesystem::remove_all(scratch);
    createdir(scratch.c_str());
    EXPECT_EQ(doserror, 0);
    createdir(scratch.c_str());
    EXPECT_EQ(doserror, 5);  // exists: access denied
    setcurdir(scratch.c_str());
    EXPECT_EQ(doserror, 0);
    char dir[fsdirectory + 1 + 4096];
    EXPECT_EQ(getcurdir(dir, 0), dir);
    // The expected path is cut to fsdirectory characters as well, so a long temporary directory
    // does not fail the comparison. Taking the canonical path resolves symbolic links, which the
    // current directory reports resolved.
    EXPECT_EQ(std::filesystem::path(dir), std::filesystem::canonical(scratch).string().substr(0, fsdirectory));
    char full[fspathname + 1];
    EXPECT_EQ(fileexpand(full, "A.TXT"), full);
    EXPECT_EQ(std::string(full), (std::filesystem::canonical(scratch) / "A.TXT").string().substr(0, fspathname));
    // The working directory belongs to the whole process, so it is put back before the scratch
    // directory goes and later tests start where this one did.
    setcurdir(before);
    removedir(scratch.c_str());
    EXPECT_EQ(doserror, 0);
    removedir(scratch.c_str());
    EXPECT_EQ(doserror, 3);  // path not found
    setcurdir((scratch + "/none").c_str());
    EXPECT_EQ(doserror, 3);
    // The buffer starts with text, so an empty result shows that filesearch wrote the terminator
    // itself.
    char found[fspathname + 1] = "x";
    EXPECT_STREQ(filesearch(found, "NO_SUCH_FILE.XYZ", "/tmp;/usr"), "");
}

TEST(WinDos, ArgumentsAreCutToMaxLen) {
    char arg[8] = "x";
    EXPECT_GE(getargcount(), 0);
    EXPECT_STREQ(getargstr(arg, 99, 5), "");  // beyond the last: empty
    EXPECT_EQ(getargstr(nullptr, 0, 5), nullptr);
}

// TSearchRec, TDateTime and TRegisters are Dos's records: the same
// functions serve both units.
TEST(WinDos, SharesDosRecordsAndRoutines) {
    static_assert(sizeof(tsearchrec) == sizeof(searchrec));
    // The DOS packed time counts seconds in steps of two, so an even value such as 30 comes back
    // unchanged; 31 would not.
    tdatetime t = {1992, 6, 15, 13, 45, 30};
    int32_t packed = 0;
    packtime(&t, &packed);
    datetime back = {};
    unpacktime(packed, &back);
    EXPECT_EQ(back.year, 1992);
    EXPECT_EQ(back.sec, 30);
    tregisters r = {};
    // The byte registers overlay the word: storing 0x1234 in ax leaves the low byte 0x34 in al and
    // the high byte 0x12 in ah.
    r.ax = 0x1234;
    EXPECT_EQ(r.al, 0x34);
    EXPECT_EQ(r.ah, 0x12);
    EXPECT_EQ(faanyfile, 0x3F);
    EXPECT_EQ(fspathname, 79);
}

}  // namespace
