#pragma once
// A valid RGB PNG of any claimed size, all black, made without ever holding its pixels: a deflate
// stream of long zero runs at two bits a run of 258 bytes, so 30000 x 30000 (900 megapixels, 2.7 GB
// of pixels) is 2.6 MB, as zlib's best compression makes it. For tests and fake replies that offer
// a decompression bomb.
#include <QByteArray>

namespace kelo::fake {

QByteArray blankPng(int width, int height);

} // namespace kelo::fake
