/*
 * Puts a blurred snapshot of the canvas camera's view on a raw image. Init must come first, since
 * Blur gives up without the image it finds. The image's texture doubles as the flag for a picture
 * being shown, so Dispose has to clear it before another Blur can capture.
 */
#include "shell/utilities/blured_raw_image.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture_service.h"
#include "shell/utilities/blur_helper.h"

void BluredRawImage::Init() {
  image = gameObject().GetComponent<engine::RawImage>();
  if (image) image->SetEnabled(false);
  gameObject().SetActive(true);
}

void BluredRawImage::Blur(float factor) {
  if (!image || image->texture) return;
  auto* world = engine::Runtime::Current();
  auto* service = world ? world->FindService<engine::ScreenCaptureService>() : nullptr;
  if (!service || !service->capture || !canvas) return;
  const engine::Camera* camera = canvas->renderCamera();
  if (!camera) return;
  auto snapshot = service->capture->Capture(*camera, engine::Screen::width() / 2, engine::Screen::height() / 2);
  if (!snapshot) return;
  renderTexture = snapshot;
  // Source and target are one texture here; ApplyBlur copies the source before it writes.
  BlurHelper::ApplyBlur(*snapshot, *renderTexture, 3, factor, 0);
  image->texture = renderTexture;
  image->SetEnabled(true);
}

void BluredRawImage::Dispose() {
  if (image) {
    image->texture.reset();
    image->SetEnabled(false);
  }
  renderTexture.reset();
}
