#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/command_line.h"

namespace lumenfold {
namespace {

// Runs in a folder of its own holding files whose names look like options.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    for (const char* name : {"-dash.jpg", "--odd.png", "holiday.png"}) {
      QFile file(QString::fromLatin1(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    here_ = QDir::currentPath().toStdString() + "/";
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QTemporaryDir folder_;
  QString previous_;
  std::string here_;
};

TEST_F(CommandLineTest, TakesTheFirstPhotoAndTheTwoOptions) {
  using Request = CommandLine::Request;
  struct Case {
    QStringList arguments;
    Request request;
    std::string photo;  // relative ones are in the test's folder
  };
  const Case cases[] = {
      {{"lumenfold"}, Request::Run, ""},
      {{"lumenfold", ""}, Request::Run, ""},
      {{"lumenfold", "/photos/a b.jpg"}, Request::Run, "/photos/a b.jpg"},
      {{"lumenfold", "/photos/x.heic", "/photos/y.jpg"}, Request::Run, "/photos/x.heic"},
      {{"lumenfold", "file:///photos/from%20a%20file%20manager.jpg"},
       Request::Run,
       "/photos/from a file manager.jpg"},
      {{"lumenfold", "holiday.png"}, Request::Run, "holiday.png"},
      // Not there yet: still the photo, which then says it cannot be read.
      {{"lumenfold", "missing.png"}, Request::Run, "missing.png"},
      // Files whose names start with a dash.
      {{"lumenfold", "-dash.jpg"}, Request::Run, "-dash.jpg"},
      {{"lumenfold", "--odd.png"}, Request::Run, "--odd.png"},
      {{"lumenfold", "--", "-not-there.jpg"}, Request::Run, "-not-there.jpg"},
      {{"lumenfold", "--", "--help"}, Request::Run, "--help"},
      {{"lumenfold", "--help"}, Request::Help, ""},
      {{"lumenfold", "-h"}, Request::Help, ""},
      {{"lumenfold", "holiday.png", "--version"}, Request::Version, ""},
      {{"lumenfold", "--version", "--bogus"}, Request::Version, ""},
  };
  for (const Case& c : cases) {
    const std::string line = c.arguments.join(' ').toStdString();
    const Result<CommandLine> parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed) << line << ": " << parsed.Reason();
    EXPECT_EQ(parsed->request, c.request) << line;
    const std::string expected =
        c.photo.empty() || c.photo.front() == '/' ? c.photo : here_ + c.photo;
    EXPECT_EQ(parsed->photo, expected) << line;
  }
}

TEST_F(CommandLineTest, AnUnknownOptionIsAUsageError) {
  for (const QString& option :
       {QStringLiteral("--bogus"), QStringLiteral("-x"), QStringLiteral("-not-there.jpg")}) {
    const Result<CommandLine> parsed = ParseCommandLine({"lumenfold", "holiday.png", option});
    ASSERT_FALSE(parsed) << option.toStdString();
    EXPECT_EQ(parsed.Reason(), "unknown option '" + option.toStdString() + "'");
  }
}

}  // namespace
}  // namespace lumenfold
