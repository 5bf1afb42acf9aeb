/*
 * Checks how a picture is fitted into a window of another shape, and how frames pass through the
 * mailbox from the thread that draws them to the one that shows them. The mailbox is tried first
 * on one thread, where the outcome is exact, then with two threads running freely, where only
 * properties of the frames taken can be checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "screen/window/frame_mailbox.h"
#include "screen/window/presenter.h"

namespace screen {
namespace {

TEST(FitPictureTest, KeepsTheScreensProportionsWithCentredBars) {
  struct Case {
    int window_width, window_height, picture_width, picture_height;
    Viewport expected;
  };
  // Sizes round down: 1000 x 500 gives a width of 500 * 640 / 480 = 666, and the bar is (1000 -
  // 666) / 2 = 167.
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {640, 400, 640, 400, {0, 0, 640, 400}},
      {1280, 960, 640, 480, {0, 0, 1280, 960}},
      {1280, 1000, 640, 480, {0, 20, 1280, 960}},   // bars above and below
      {1000, 500, 640, 480, {167, 0, 666, 500}},    // bars left and right
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}},  // a full-screen monitor
      {640, 480, 640, 400, {0, 40, 640, 400}},      // text mode in a 4:3 window
      {1, 1, 640, 480, {0, 0, 1, 0}},
      {0, 480, 640, 480, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.window_width, c.window_height, c.picture_width,
                         c.picture_height),
              c.expected)
        << c.window_width << " x " << c.window_height;
  }
}

TEST(FrameMailboxTest, ThePresenterGetsTheNewestFrameOnce) {
  FrameMailbox mailbox;
  EXPECT_EQ(mailbox.TakeNewest(), nullptr);
  // Frame 2 is published before frame 1 is taken, so frame 1 must be dropped, not queued.
  for (uint32_t n : {1u, 2u}) {
    Frame& f = mailbox.StartFrame(4, 2);
    std::fill(f.pixels.begin(), f.pixels.end(), n);
    mailbox.Publish();
  }
  const Frame* frame = mailbox.TakeNewest();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 4);
  EXPECT_EQ(frame->height, 2);
  EXPECT_EQ(frame->pixels, std::vector<uint32_t>(8, 2u));
  EXPECT_EQ(mailbox.TakeNewest(), nullptr);
}

// The program thread publishes while the presenter takes: no frame the
// presenter holds may be written to, and frames arrive in order.
TEST(FrameMailboxTest, FramesAreNeverTornBetweenThreads) {
  FrameMailbox mailbox;
  constexpr uint32_t kFrames = 20000;
  std::atomic<bool> done{false};
  std::thread program([&] {
    for (uint32_t n = 1; n <= kFrames; ++n) {
      Frame& f = mailbox.StartFrame(64, 8);
      std::fill(f.pixels.begin(), f.pixels.end(), n);
      mailbox.Publish();
    }
    done = true;
  });
  uint32_t last = 0;
  bool in_order = true, whole = true;
  for (;;) {
    // Read before the take: if `done` was already set, an empty mailbox means nothing more can
    // come. Read afterwards, the last frame could slip in between and be missed.
    const bool finished = done;
    if (const Frame* frame = mailbox.TakeNewest()) {
      const uint32_t n = frame->pixels.front();
      for (uint32_t p : frame->pixels) whole = whole && p == n;
      // Gaps are allowed, since frames may be skipped; a repeat or a step back is not.
      in_order = in_order && n > last;
      last = n;
    } else if (finished) {
      break;
    }
  }
  program.join();
  EXPECT_TRUE(whole);
  EXPECT_TRUE(in_order);
  EXPECT_EQ(last, kFrames);
}

}  // namespace
}  // namespace screen
