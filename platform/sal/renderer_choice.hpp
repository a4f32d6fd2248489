// Which of the host's renderers the SDL back end draws with.
#pragma once

#include <string_view>

namespace sal {

// Whether an accelerated renderer the host made is worth keeping over the host's software one.
// `rendererName` is the host renderer's own name, `softwareFlag` whether the host marks it as
// software; for a GL-based renderer `glRenderer` is the GL driver's renderer string. A GL that
// rasterises on the processor is slower to start and heavier than drawing in software directly,
// so it is not kept; neither is a GL whose renderer string could not be read.
bool KeepAcceleratedRenderer(std::string_view rendererName, bool softwareFlag,
                             std::string_view glRenderer);

}  // namespace sal
