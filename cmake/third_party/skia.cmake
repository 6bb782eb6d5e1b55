# Skia: the software canvas, FreeType text, blur, colour matrices, gradients, BMP and PNG.
# The file port (sk_fopen and the eight functions on what it opens) is the toolkit's.

set(skia ${SOURCES}/skia)
library(skia ${skia}/src
        core/*.cpp image/*.cpp sfnt/*.cpp
        codec/SkBmp*.cpp codec/SkCodec.cpp codec/SkIcoCodec.cpp codec/SkMask*.cpp
        codec/SkPngCodec.cpp codec/SkSampler.cpp codec/SkSwizzler.cpp codec/SkWbmpCodec.cpp
        effects/SkBlurMask*.cpp effects/SkColorMatrix*.cpp effects/gradients/*.cpp
        # The hand-written SSE2 blitters take up to 2.5 times as long in the virtual machine.
        opts/*_none.cpp
        # Clipping a cubic curve needs these four.
        pathops/SkDCubicLineIntersection.cpp pathops/SkPathOpsCubic.cpp pathops/SkPathOpsQuad.cpp
        pathops/SkPathOpsTypes.cpp
        ports/SkFontHost_FreeType*.cpp ports/SkFontMgr_custom.cpp
        ports/SkFontMgr_custom_empty_factory.cpp ports/SkImageEncoder_none.cpp
        ports/SkImageGenerator_none.cpp ports/SkMemory_malloc.cpp ports/SkTLS_none.cpp
        utils/SkDashPath.cpp utils/SkEventTracer.cpp utils/SkMatrix22.cpp utils/SkPatchUtils.cpp
        EXCEPT
        # skia_port.cc takes their place.
        SkError SkGlobalInitialization_core SkSemaphore
        # Recorded pictures, documents, the GPU and threads.
        SkBBHFactory SkBigPicture SkMiniRecorder SkMultiPictureDraw SkPicture
        "SkPicture(ContentInfo|Data|Flat|ImageGenerator|Record|Recorder|Shader)" "SkRecord.*"
        SkRTree SkVarAlloc SkDocument SkFlattenableSerialization SkValidatingReadBuffer
        ".*_[Gg]pu" SkDistanceFieldGen SkLightingShader SkYUVPlanesCache SkSharedMutex SkTaskGroup)
target_sources(skia PRIVATE skia_port.cc)

set(public codec config core effects private)
list(TRANSFORM public PREPEND ${skia}/include/)
set(private include/gpu include/images include/pathops include/ports include/utils src/codec
            src/core src/effects src/gpu src/image src/lazy src/opts src/pathops src/sfnt src/utils)
list(TRANSFORM private PREPEND ${skia}/)
target_include_directories(skia PUBLIC ${public} PRIVATE ${private})

target_compile_definitions(skia
    PUBLIC SK_BUILD_FOR_UNIX SK_RELEASE SK_SUPPORT_GPU=0 SK_IGNORE_TO_STRING
           # The frame buffer's order: blue, green, red, alpha.
           SK_B32_SHIFT=0 SK_G32_SHIFT=8 SK_R32_SHIFT=16 SK_A32_SHIFT=24
    PRIVATE SK_CODEC_DECODES_PNG)
target_compile_options(skia PRIVATE -std=gnu++14 -fno-exceptions -fno-rtti -fno-threadsafe-statics)
target_link_libraries(skia PRIVATE freetype png)
