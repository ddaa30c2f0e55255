#include <gtest/gtest.h>

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>

#include "model/art.h"
#include "model/frame_library.h"
#include "support/temp_install.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

using testing::TempInstall;

void PutLe32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}
QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray chunk(id, 4);
  PutLe32(chunk, std::uint32_t(body.size()));
  chunk += body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}
QByteArray Riff(const QByteArray& chunks) {
  QByteArray file("RIFF");
  PutLe32(file, std::uint32_t(chunks.size() + 4));
  return file + "ACON" + chunks;
}
QByteArray IconOf(QRgb colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "ICO"));
  return bytes;
}

// The busy cursor as the frame library shows it while a group's index is
// read: the install's wait3d.ani through the desktop services.
class BusyCursorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is not taken back";
  }

  // The override cursor's shape while the services show the busy cursor.
  Qt::CursorShape ShapeShownFor(const QByteArray& cursorFile) {
    install.WriteFile(std::string(kArtFolder) + "/" + std::string(kBusyCursorName), cursorFile);
    QtSystemServices services;
    services.BeginBusyCursor(ArtPath(install.Folder(), kBusyCursorName));
    const QCursor* shown = QGuiApplication::overrideCursor();
    const Qt::CursorShape shape = shown != nullptr ? shown->shape() : Qt::ArrowCursor;
    services.EndBusyCursor();
    return shape;
  }

  TempInstall install;
};

TEST_F(BusyCursorTest, AnAnimatedCursorShowsItsFrames) {
  const QByteArray frames =
      Chunk("icon", IconOf(qRgb(200, 0, 0))) + Chunk("icon", IconOf(qRgb(0, 0, 200)));
  EXPECT_EQ(ShapeShownFor(Riff(Chunk("LIST", "fram" + frames))), Qt::BitmapCursor);
}

TEST_F(BusyCursorTest, ADeeplyNestedCursorOfFourMebibytesGivesTheStandardOne) {
  // Lists inside lists to the 4 MiB the services read, one frame inside.
  constexpr qsizetype kFileBytes = qsizetype{4} << 20;
  const QByteArray frame = Chunk("icon", IconOf(qRgb(200, 0, 0)));
  const qsizetype depth = (kFileBytes - 12 - frame.size()) / 12;
  QByteArray chunks;
  chunks.reserve(kFileBytes);
  for (qsizetype i = 0; i < depth; ++i) {
    chunks += "LIST";
    PutLe32(chunks, std::uint32_t(4 + (depth - 1 - i) * 12 + frame.size()));
    chunks += "fram";
  }
  const QByteArray file = Riff(chunks + frame);
  ASSERT_LE(file.size(), kFileBytes);
  ASSERT_GT(file.size(), kFileBytes - 12 - frame.size());
  EXPECT_EQ(ShapeShownFor(file), Qt::WaitCursor);
}

TEST_F(BusyCursorTest, AMissingOrDamagedCursorGivesTheStandardOne) {
  EXPECT_EQ(ShapeShownFor(QByteArray()), Qt::WaitCursor);
  EXPECT_EQ(ShapeShownFor(Riff(Chunk("anih", QByteArray(36, '\0')))), Qt::WaitCursor);
  EXPECT_EQ(ShapeShownFor(Riff(Chunk("icon", QByteArray(40, 'x')))), Qt::WaitCursor);
}

}  // namespace
}  // namespace lumenfold
