#pragma once
// The common subtitle renderer interface: the records shared with renderer plug-ins and the
// functions the program exports. Plug-ins include this header too, so it needs nothing but C++.

#include <cstddef>
#include <cstdint>

typedef void csri_rend;
typedef void csri_inst;
typedef const char* csri_ext_id;

enum csri_pixfmt : uint32_t {
    CSRI_F_RGBA = 0,
    CSRI_F_ARGB,
    CSRI_F_BGRA,
    CSRI_F_ABGR,
    CSRI_F_RGB_ = 0x100,
    CSRI_F__RGB,
    CSRI_F_BGR_, // four bytes per pixel: blue, green, red, unused
    CSRI_F__BGR,
};

struct csri_fmt {
    csri_pixfmt pixfmt;
    uint32_t width;
    uint32_t height;
};

struct csri_frame {
    csri_pixfmt pixfmt;
    unsigned char* planes[4];
    ptrdiff_t strides[4];
};

struct csri_info {
    const char* name;
    const char* specific;
    const char* longname;
    const char* author;
    const char* copyright;
};

union csri_vardata {
    int32_t lval;
    double dval;
    const char* utf8val;
    void* otherval;
};

struct csri_openflag {
    const char* name;
    csri_vardata data;
    csri_openflag* next;
};

typedef void csri_logging_func(void* appdata, int severity, const char* message);

struct csri_logging_ext {
    void (*set_logcallback)(csri_logging_func* func, void* appdata);
};

struct csri_stream_ext {
    csri_inst* (*init_stream)(csri_rend* renderer, const void* header, size_t headerlen,
                              csri_openflag* flags);
    void* push_packet;
    void* discard;
};

// Our own extension of the libass plug-in: a report of every laid-out glyph of a render.
#define ZORVUE_CSRI_GLYPH_EXT "zorvue.glyphreport"

// An open flag of our libass plug-in: the instance renders through a renderer of the opening
// thread's own instead of the one all instances share, so renders on different threads run side
// by side. Its data is unused.
#define ZORVUE_CSRI_THREAD_RENDERER "zorvue.threadrenderer"

// Lengths in 1/64 pixel at the frame's size; the face values in font units.
struct zorvue_csri_glyph {
    uint32_t codepoint;
    uint8_t skip;      // laid out with no advance of its own
    uint8_t lineBreak; // a new row (or column) starts at this glyph
    const char* family;
    int32_t ascender;
    int32_t descender;
    int32_t unitsPerEm;
    int32_t bboxLeft, bboxTop, bboxRight, bboxBottom;
    int32_t penX, penY;
    int32_t advance;
    int32_t ascent, descent;
};

// Called once per render with all glyphs of the frame in layout order.
typedef void zorvue_csri_glyph_func(void* user, const zorvue_csri_glyph* glyphs, size_t count);

struct zorvue_csri_glyph_ext {
    void (*set_glyph_callback)(csri_inst* inst, zorvue_csri_glyph_func* func, void* user);
    // Lays the script out at `time` on the requested frame size and calls the report, drawing
    // no picture: a measurement needs no frame of pixels.
    void (*report_glyphs)(csri_inst* inst, double time);
    // Replaces the script's events with the event lines given (UTF-8, the script's own event
    // format), keeping its header and styles as read: false when none could be read.
    bool (*replace_events)(csri_inst* inst, const char* lines, size_t length);
};

extern "C" {
csri_rend* csri_init(int which);
csri_rend* csri_renderer_byext(unsigned n_ext, csri_ext_id* ext);
csri_rend* csri_renderer_byname(const char* name, const char* specific);
csri_rend* csri_renderer_default();
csri_rend* csri_renderer_next(csri_rend* prev);
void csri_renderer_release();
csri_inst* csri_open_file(csri_rend* renderer, const char* filename, csri_openflag* flags);
csri_inst* csri_open_mem(csri_rend* renderer, const void* data, size_t length,
                         csri_openflag* flags);
void csri_close(csri_inst* inst);
void csri_render(csri_inst* inst, csri_frame* frame, double time);
int csri_request_fmt(csri_inst* inst, const csri_fmt* fmt);
int csri_storage_size(csri_inst* inst, unsigned width, unsigned height);
void* csri_query_ext(csri_rend* renderer, csri_ext_id extname);
csri_info* csri_renderer_info(csri_rend* renderer);
}
