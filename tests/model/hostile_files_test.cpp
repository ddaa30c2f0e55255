#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <functional>

#include "base/files.h"
#include "base/paths.h"
#include "formats/project_file.h"
#include "model/art.h"
#include "model/frame_library.h"
#include "model/photo_loading.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "model/settings.h"
#include "support/frame_fixtures.h"
#include "support/hostile_files.h"
#include "support/temp_install.h"
#include "ui/screen_kit.h"

namespace lumenfold {
namespace {

using testing::FifoWatchdog;
using testing::HostileFile;
using testing::TempInstall;

// Every file the program reads by a name from the user, a pack, a project
// or its own folder, put in a hostile file's place. Each entry point must
// end at once with nothing loaded, and without blocking or reading it whole.
struct Entry {
  const char* what;
  // Where the hostile file goes, under the install folder.
  const char* place;
  // Prepares the install, runs the entry point, and checks that nothing
  // was taken from the file.
  std::function<void(TempInstall&, const std::string& hostile)> run;
};

// Stands for work already open. Its size of 40 by 30 is what the dialog check compares to tell
// that a refused file did not replace it.
const Image kPhoto = [] {
  Image photo(40, 30, QImage::Format_RGB32);
  photo.fill(qRgb(200, 100, 50));
  return photo;
}();

const Entry kEntries[] = {
    {"photo chosen in the dialog", "photos/beach.jpg",
     [](TempInstall& install, const std::string& hostile) {
       Composition& composition = install.program.composition;
       composition.photo = kPhoto;
       composition.photoPath = "/before.jpg";
       // Queued as the answer to the next open dialog, so LoadPhoto gets the hostile path the way
       // it gets a user's choice.
       install.services.openFileAnswers.push_back(hostile);
       Program& program = install.program;
       EXPECT_FALSE(LoadPhoto(program.services, program.settingsStore, program.photoFolder,
                              composition, program.canvas));
       EXPECT_EQ(composition.photo.size(), kPhoto.size()) << "the photo stays";
       EXPECT_EQ(composition.photoPath, "/before.jpg");
     }},
    {"photo named by a project", "photos/beach.jpg",
     [](TempInstall& install, const std::string& hostile) {
       Composition& composition = install.program.composition;
       composition.photo = kPhoto;
       composition.photoPath = hostile;
       composition.projectNumber = 3;
       // Saved with the hostile path inside, so that the load below meets the file through the
       // project and not through a dialog.
       SaveProject(install.program.Creation(), install.program.art);
       // Set again so that the null photo checked below can only come from the load having cleared
       // it.
       composition.photo = kPhoto;
       EXPECT_TRUE(LoadProject(install.program.Creation(), ProjectFileName(3)));
       EXPECT_TRUE(composition.photo.isNull()) << "the project opens without its photo";
       EXPECT_EQ(composition.photoPath, hostile);
     }},
    {"project file", "MyFrames/frame_00004.bwk",
     [](TempInstall& install, const std::string&) {
       // A marker in the open composition: a refused project must leave 21 in place rather than a
       // half-loaded state.
       install.program.composition.photoX = 21;
       EXPECT_FALSE(LoadProject(install.program.Creation(), ProjectFileName(4)));
       EXPECT_EQ(install.program.composition.photoX, 21);
     }},
    {"loose art file", "GameArt/options.png",
     [](TempInstall& install, const std::string&) {
       EXPECT_TRUE(LoadArt(install.program.packs, install.Folder(), "options.png").isNull());
     }},
    {"group tag picture", "6X4/Wood/tag.bmp",
     [](TempInstall& install, const std::string&) {
       FrameLibrary& library = install.program.frames;
       ScanFrameGroups(library, install.Folder(), kMasterSizeFolder);
       // The group is still listed when its tag cannot be read. The assertion also guards the next
       // line, which may index groupTags only if a group was found.
       ASSERT_EQ(library.groupNames, std::vector<std::string>{"Wood"});
       EXPECT_TRUE(library.groupTags[0].isNull());
     }},
    {"frame index thumbnail", "6X4/Wood/TAGS/oak.png",
     [](TempInstall& install, const std::string&) {
       OpenFrameGroup(install.program.Creation(), kMasterSizeFolder, "Wood");
       // The frame keeps its slot although its thumbnail is unreadable, so the list still has one
       // entry for oak.png and only the picture in it is null.
       ASSERT_EQ(install.program.frames.frameThumbs.size(), 1u);
       EXPECT_TRUE(install.program.frames.frameThumbs[0].isNull());
     }},
    {"frame index record", "6X4/Wood/TAGS/built-from.txt",
     [](TempInstall& install, const std::string&) {
       // Unreadable, the record is as good as missing: the index is read as it stands.
       OpenFrameGroup(install.program.Creation(), kMasterSizeFolder, "Wood");
       EXPECT_EQ(install.program.frames.frameThumbs.size(), 1u);
     }},
    {"click sound", "GameArt/click.wav",
     [](TempInstall& install, const std::string&) {
       PlayClick(install.program);
       EXPECT_EQ(install.services.wavesPlayed, 0);
     }},
    {"settings file", "settings/Lumenfold.conf",
     [](TempInstall&, const std::string& hostile) {
       const SettingsStore store(hostile);
       std::int32_t value = 17;
       value = ReadSettingInt(store, "JPEGQuality", "JPEGQuality").ValueOr(value);
       EXPECT_EQ(value, 17) << "the default stays";
       struct stat before {};
       ASSERT_EQ(lstat(hostile.c_str(), &before), 0);
       WriteSettingInt(store, "JPEGQuality", "JPEGQuality", 90);
       struct stat after {};
       ASSERT_EQ(lstat(hostile.c_str(), &after), 0);
       EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not replaced";
       EXPECT_EQ(after.st_size, before.st_size);
     }},
};

TEST(HostileFilesTest, EveryEntryPointEndsAtOnceWithNothingLoaded) {
  for (const Entry& entry : kEntries) {
    for (const HostileFile kind : testing::kHostileFiles) {
      SCOPED_TRACE(std::string(entry.what) + " as a " + std::string(NameOf(kind)));
      // Built anew for each pair of entry and kind, so that nothing one run saves or indexes
      // reaches the next.
      TempInstall install;
      install.LoadSettings();
      // A frame group whose index already exists, so that opening it reads
      // the thumbnails from the index folder.
      testing::WriteFramePack(install, kMasterSizeFolder, "Wood", {{"oak.png", Qt::red}});
      ASSERT_TRUE(MakeFolder(install.PathOf("6X4/Wood/TAGS")));
      const std::string hostile = install.PathOf(entry.place);
      // Takes the path up to its last slash: for "GameArt/click.wav" that is the GameArt folder of
      // the install.
      ASSERT_TRUE(MakeFolder(hostile.substr(0, hostile.find_last_of('/'))));
      ASSERT_TRUE(testing::MakeHostileFile(kind, hostile));
      FifoWatchdog watchdog(hostile);
      entry.run(install, hostile);
      EXPECT_FALSE(watchdog.Finish()) << "blocked on the file";
    }
  }
}

}  // namespace
}  // namespace lumenfold
