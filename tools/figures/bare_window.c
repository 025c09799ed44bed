/* The baseline of the memory figure: a bare SDL window of the given size with the named
 * renderer, cleared and presented 60 times a second until SIGTERM or close.
 * usage: bare_window WIDTH HEIGHT RENDERER */
#include <SDL.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

static volatile sig_atomic_t stop = 0;
static void OnTerm(int sig) { (void)sig; stop = 1; }

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  signal(SIGTERM, OnTerm);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (strcmp(argv[3], "software") != 0) flags |= SDL_WINDOW_OPENGL;
  SDL_Window* window = SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        atoi(argv[1]), atoi(argv[2]), flags);
  if (!window) return 1;
  /* As the game does: the software renderer on the window's own framebuffer. */
  if (strcmp(argv[3], "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int index = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && strcmp(info.name, argv[3]) == 0) index = i;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0);
  if (!renderer) return 1;
  while (!stop) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) stop = 1;
    SDL_SetRenderDrawColor(renderer, 16, 26, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
