// The export benchmark's composite made with libvips in one process, for
// its peak memory: the photo shrunk on load to the size the export draws
// it, turned, placed on the matte of the output's size, the frame laid
// over it, saved as a JPEG at quality 100 (the texts left out, which only
// spares libvips work).
//
//   vips_composite PHOTO FRAME.png OUT.jpg WIDTH HEIGHT PHOTO_W PHOTO_H ANGLE CX CY
//
// (CX, CY): where the turned photo's centre lands.
#include <vips/vips.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 11) {
    std::fprintf(stderr, "usage: %s PHOTO FRAME OUT W H PW PH ANGLE CX CY\n", argv[0]);
    return 2;
  }
  if (VIPS_INIT(argv[0])) vips_error_exit(nullptr);
  const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
  const int photoWidth = std::atoi(argv[6]), photoHeight = std::atoi(argv[7]);
  const double angle = std::atof(argv[8]);
  const int cx = std::atoi(argv[9]), cy = std::atoi(argv[10]);
  VipsImage *shrunk, *photo, *turned, *placed, *frame, *composed, *flat;
  if (vips_thumbnail(argv[1], &shrunk, photoWidth, "height", photoHeight, "size", VIPS_SIZE_FORCE,
                     nullptr))
    vips_error_exit(nullptr);
  // A turn reads the photo out of order; the shrunk photo is held whole.
  if (!(photo = vips_image_copy_memory(shrunk))) vips_error_exit(nullptr);
  double matte[3] = {40, 60, 90};
  VipsArrayDouble* background = vips_array_double_new(matte, 3);
  if (vips_rotate(photo, &turned, angle, "background", background, nullptr))
    vips_error_exit(nullptr);
  if (vips_embed(turned, &placed, cx - turned->Xsize / 2, cy - turned->Ysize / 2, width, height,
                 "extend", VIPS_EXTEND_BACKGROUND, "background", background, nullptr))
    vips_error_exit(nullptr);
  if (!(frame = vips_image_new_from_file(argv[2], "access", VIPS_ACCESS_SEQUENTIAL, nullptr)))
    vips_error_exit(nullptr);
  if (vips_composite2(placed, frame, &composed, VIPS_BLEND_MODE_OVER, nullptr))
    vips_error_exit(nullptr);
  if (vips_flatten(composed, &flat, nullptr)) vips_error_exit(nullptr);
  if (vips_jpegsave(flat, argv[3], "Q", 100, nullptr)) vips_error_exit(nullptr);
  return 0;
}
