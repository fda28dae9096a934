// SDL2_image, SDL2_ttf and fontconfig, opened at run time instead of linked. Together they
// pull in about twenty libraries (image codecs, harfbuzz, glib); the window player starts
// loading them on threads of their own once its first frame is up, and the first picture
// or text that needs one waits for it (or opens it then, when nothing started the load).
// A library that cannot be opened logs once; its functions then fail the way they fail on
// a bad file, so pictures and text are drawn empty and the game goes on.
#pragma once

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace sdl {

struct ImageLibrary {
  decltype(&IMG_Load) Load;
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
  decltype(&IMG_SavePNG) SavePNG;
};

struct TextLibrary {
  decltype(&TTF_WasInit) WasInit;
  decltype(&TTF_Init) Init;
  decltype(&TTF_OpenFontIndex) OpenFontIndex;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_SetFontScriptName) SetFontScriptName;
  decltype(&TTF_SetFontDirection) SetFontDirection;
  decltype(&TTF_SetFontOutline) SetFontOutline;
  decltype(&TTF_SetFontHinting) SetFontHinting;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
  decltype(&TTF_FontAscent) FontAscent;
  decltype(&TTF_FontDescent) FontDescent;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  // fontconfig, which finds the installed fonts the text falls back on.
  decltype(&FcInit) ConfigInit;
  decltype(&FcFini) ConfigFini;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
};

// Starts opening the libraries on a thread of their own; later calls do nothing.
void PreloadMediaLibraries();

// The libraries, opened now if no preload was started; waits for a preload still running.
const ImageLibrary& Images();
const TextLibrary& Texts();

}  // namespace sdl
