/*
 * Turns float samples into a complete MP3 in memory, with a fresh LAME encoder for each call. Mono
 * and stereo share one path, where a null right channel selects mono. The order matters: settings,
 * lame_init_params, samples, flush, and last the tag copied over the first frame. Failures throw,
 * and the unique_ptr closes the encoder on every way out.
 */
#include "tools/soundgen/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace soundgen {
namespace {

// Setting up an encoder fills tables LAME shares between encoders, so one at a time.
std::mutex setUpLock;

std::vector<uint8_t> encode(const Samples& left, const Samples* right, int kbps) {
  std::unique_lock setUp(setUpLock);
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("LAME: cannot start the encoder");
  lame_global_flags* gf = lame.get();
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_num_channels(gf, right ? 2 : 1);
  lame_set_mode(gf, right ? JOINT_STEREO : MONO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) throw std::runtime_error("LAME: rejected the encoder settings");
  // The lock covers set-up only, so encoding itself can run in parallel. If set-up throws, the
  // lock's destructor releases it.
  setUp.unlock();

  const int count = int(left.size());
  // LAME's worst case is 1.25 bytes a sample plus 7200; the second 7200 leaves room for the flush.
  std::vector<uint8_t> out(count * 5 / 4 + 7200 * 2);
  const int written = lame_encode_buffer_ieee_float(
      gf, left.data(), right ? right->data() : left.data(), count, out.data(), int(out.size()));
  if (written < 0) throw std::runtime_error("LAME: encoding failed");
  const int flushed = lame_encode_flush(gf, out.data() + written, int(out.size()) - written);
  if (flushed < 0) throw std::runtime_error("LAME: flushing failed");
  out.resize(written + flushed);

  // The placeholder frame at the start becomes the real tag once the length is known.
  uint8_t tag[2880];
  const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("LAME: no gapless tag");
  std::copy(tag, tag + tagSize, out.begin());
  return out;
}

}  // namespace

std::vector<uint8_t> encodeMono(const Samples& samples, int kbps) {
  return encode(samples, nullptr, kbps);
}

std::vector<uint8_t> encodeStereo(const Stereo& stereo, int kbps) {
  // The sample count comes from the left channel alone, so a shorter right one would be read past
  // its end.
  if (stereo.left.size() != stereo.right.size())
    throw std::runtime_error("LAME: stereo channels differ in length");
  return encode(stereo.left, &stereo.right, kbps);
}

}  // namespace soundgen
