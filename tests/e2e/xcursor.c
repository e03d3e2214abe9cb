/* xcursor: prints the X server's current pointer image, for the end-to-end
 * scenarios to compare the pointer Velmora shows with a system cursor that
 * the inspector shows (cursor handles can't be compared between Wine
 * processes, the X image can).
 *
 *   xcursor    prints "XHOT,YHOT WIDTHxHEIGHT CHECKSUM" for the display that
 *              DISPLAY names; CHECKSUM is an FNV-1a hash of the ARGB pixels
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdint.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xcursor: cannot open the display\n");
        return 1;
    }
    int event_base, error_base;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "xcursor: no XFixes\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        fprintf(stderr, "xcursor: no cursor image\n");
        return 1;
    }
    /* The pixels come as unsigned longs holding 32-bit ARGB each. */
    uint32_t hash = 2166136261u;
    for (unsigned long i = 0; i < (unsigned long)image->width * image->height; ++i) {
        uint32_t pixel = (uint32_t)image->pixels[i];
        for (int b = 0; b < 4; ++b) {
            hash ^= (pixel >> (8 * b)) & 0xffu;
            hash *= 16777619u;
        }
    }
    printf("%d,%d %dx%d %08x\n", image->xhot, image->yhot, image->width, image->height, hash);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
