/*
 * Drops a dying picture's rasters, which the cache keys by address, and paints its bounds as the
 * default silhouette.
 */
#include "runtime/render/Picture.h"

#include "runtime/render/RasterCache.h"
#include "runtime/render/Surface.h"

namespace rt {

Picture::~Picture() { RasterCache::instance().forget(*this); }

void Picture::paintSilhouette(Surface& surface, const Matrix& matrix) const {
  Pen pen(surface, matrix);
  pen.clipTo(bounds());
  cairo_paint(pen);
}

}  // namespace rt
