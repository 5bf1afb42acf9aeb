#include "screen/window/presenter.h"

#include <GL/glew.h>

namespace screen {
namespace {

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

Viewport FitPicture(int window_width, int window_height, int picture_width,
                    int picture_height) {
  if (window_width <= 0 || window_height <= 0 || picture_width <= 0 ||
      picture_height <= 0) {
    return {};
  }
  Viewport v;
  // Compare the proportions in whole numbers, so that a window of exactly
  // the picture's proportions gets no bar at all.
  const long long wide = static_cast<long long>(window_width) * picture_height;
  const long long tall = static_cast<long long>(window_height) * picture_width;
  if (wide >= tall) {  // bars left and right
    v.height = window_height;
    v.width = static_cast<int>(tall / picture_height);
  } else {  // bars above and below
    v.width = window_width;
    v.height = static_cast<int>(wide / picture_width);
  }
  v.x = (window_width - v.width) / 2;
  v.y = (window_height - v.height) / 2;
  return v;
}

void Presenter::Initialise(int max_width, int max_height) {
  // OpenGL 1.x wants power-of-two textures; the frame then fills a corner.
  const bool any_size = GLEW_VERSION_2_0 || GLEW_ARB_texture_non_power_of_two;
  texture_width_ = any_size ? max_width : NextPowerOfTwo(max_width);
  texture_height_ = any_size ? max_height : NextPowerOfTwo(max_height);

  GLuint texture = 0;
  glGenTextures(1, &texture);
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture_width_, texture_height_, 0,
               GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
}

void Presenter::Upload(const Frame& frame) {
  if (frame.width > texture_width_ || frame.height > texture_height_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The words hold the bytes R, G, B, A in memory order.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA,
                  GL_UNSIGNED_BYTE, frame.pixels.data());
  picture_width_ = frame.width;
  picture_height_ = frame.height;
}

void Presenter::Draw(int window_width, int window_height) const {
  glViewport(0, 0, window_width, window_height);
  glClear(GL_COLOR_BUFFER_BIT);
  if (picture_width_ == 0) return;

  const Viewport v = FitPicture(window_width, window_height, picture_width_,
                                picture_height_);
  glViewport(v.x, v.y, v.width, v.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // The frame's top row is the texture's first row: t = 0 goes at the top.
  const float s = static_cast<float>(picture_width_) / texture_width_;
  const float t = static_cast<float>(picture_height_) / texture_height_;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBegin(GL_QUADS);
  glTexCoord2f(0, t);
  glVertex2f(0, 0);
  glTexCoord2f(s, t);
  glVertex2f(1, 0);
  glTexCoord2f(s, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(0, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace screen
