#pragma once

#include <QByteArrayView>

#include "base/byte_source.h"
#include "base/result.h"

namespace lumenfold {

// The orientation (1 to 8) recorded by the first Exif segment of a JPEG
// before its image data: 1 when the file records none; a failure, with
// the reason, when the JPEG's segments or the Exif data are damaged. Reads
// only the segments' headers and the Exif block, never past the source.
Result<int> ReadJpegExifOrientation(const ByteSource& jpeg);

// The same, read as the photo decoder takes it: damaged Exif data counts
// as upright, as it does for the image reader.
int JpegExifOrientation(QByteArrayView jpeg);

}  // namespace lumenfold
