/* Graph's drawing: lines (Bresenham), circles (midpoint circle),
 * ellipses (midpoint ellipse), arcs and slices (the points of the outline
 * whose angle lies in the range), bars, polygons (even-odd scan lines
 * through pixel centres) and flood fill (4-connected up to the border
 * colour).  Coordinates are relative to the viewport. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "graph_internal.h"

static const double graph_pi = 3.14159265358979323846;

void putpixel(int16_t x, int16_t y, uint16_t pixel) {
    if (velt_graph_ready()) velt_graph_put_pixel(x, y, pixel);
}

uint16_t getpixel(int16_t x, int16_t y) {
    if (!velt_graph_ready()) return 0;
    int c = velt_graph_get_pixel(x, y);
    return (uint16_t)(c < 0 ? 0 : c);
}

/* ---- lines ---- */

/* One pixel of a line: the style's bit for the n-th pixel (the pattern's
 * top bit first), widened across the line's main direction when thick. */
static void styled_pixel(int x, int y, int n, int steep) {
    if (!((velt_graph.linepattern >> (15 - (n & 15))) & 1)) return;
    velt_graph_line_pixel(x, y);
    if (velt_graph.thickness == thickwidth) {
        if (steep) velt_graph_line_pixel(x - 1, y), velt_graph_line_pixel(x + 1, y);
        else velt_graph_line_pixel(x, y - 1), velt_graph_line_pixel(x, y + 1);
    }
}

void velt_graph_line(int x1, int y1, int x2, int y2, int skip_last) {
    int dx = abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int steep = -dy > dx;
    int err = dx + dy;
    for (int n = 0;; ++n) {
        int last = x1 == x2 && y1 == y2;
        if (!(last && skip_last)) styled_pixel(x1, y1, n, steep);
        if (last) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (velt_graph_ready()) velt_graph_line(x1, y1, x2, y2, 0);
}

void lineto(int16_t x, int16_t y) {
    if (!velt_graph_ready()) return;
    velt_graph_line(velt_graph.cpx, velt_graph.cpy, x, y, 0);
    velt_graph.cpx = x, velt_graph.cpy = y;
}

void linerel(int16_t dx, int16_t dy) { lineto((int16_t)(velt_graph.cpx + dx), (int16_t)(velt_graph.cpy + dy)); }

/* Each pixel of the outline once, so that XOR draws it and undraws it. */
static void outline_rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
    if (y1 > y2) { int t = y1; y1 = y2; y2 = t; }
    velt_graph_line(x1, y1, x2, y1, 0);
    if (y2 == y1) return;
    velt_graph_line(x1, y2, x2, y2, 0);
    if (y2 - y1 < 2) return;
    velt_graph_line(x1, y1 + 1, x1, y2 - 1, 0);
    if (x2 != x1) velt_graph_line(x2, y1 + 1, x2, y2 - 1, 0);
}

void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (velt_graph_ready()) outline_rectangle(x1, y1, x2, y2);
}

static void fill_box(int x1, int y1, int x2, int y2) {
    if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
    if (y1 > y2) { int t = y1; y1 = y2; y2 = t; }
    for (int y = y1; y <= y2; ++y) velt_graph_fill_span(y, x1, x2);
}

/* The inside and the edges, in the fill style; no outline. */
void bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (velt_graph_ready()) fill_box(x1, y1, x2, y2);
}

/* A bar with an outline and, depth pixels to the upper right, its side
 * and (when top) its top. */
void bar3d(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, uint8_t top) {
    if (!velt_graph_ready()) return;
    if (x1 > x2) { int16_t t = x1; x1 = x2; x2 = t; }
    if (y1 > y2) { int16_t t = y1; y1 = y2; y2 = t; }
    fill_box(x1, y1, x2, y2);
    outline_rectangle(x1, y1, x2, y2);
    if (depth == 0) return;
    int d = depth;
    if (top) {
        velt_graph_line(x1, y1, x1 + d, y1 - d, 0);
        velt_graph_line(x1 + d, y1 - d, x2 + d, y1 - d, 0);
    }
    velt_graph_line(x2 + d, y1 - d, x2 + d, y2 - d, 0);
    velt_graph_line(x2 + d, y2 - d, x2, y2, 0);
    if (top) velt_graph_line(x2, y1, x2 + d, y1 - d, 0);
}

/* Points of PointType, a closed outline when the last equals the first;
 * no pixel is drawn twice where segments meet. */
static void poly_outline(int n, const pointtype *p) {
    for (int i = 0; i + 1 < n; ++i) {
        int closing = i + 2 == n && p[n - 1].x == p[0].x && p[n - 1].y == p[0].y;
        velt_graph_line(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, i + 2 < n || closing);
    }
    if (n == 1) velt_graph_line(p[0].x, p[0].y, p[0].x, p[0].y, 0);
}

void drawpoly(uint16_t numpoints, const void *polypoints) {
    if (velt_graph_ready()) poly_outline(numpoints, polypoints);
}

static int compare_doubles(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

/* Even-odd rule on each scan line: an edge counts on the lines from its
 * upper end to just above its lower end, and a span fills the pixels
 * whose centres lie between two crossings. Then the closed outline. */
void fillpoly(uint16_t numpoints, const void *polypoints) {
    if (!velt_graph_ready() || numpoints < 2) return;
    const pointtype *p = polypoints;
    int n = numpoints;
    int top = p[0].y, bottom = p[0].y;
    for (int i = 1; i < n; ++i) top = p[i].y < top ? p[i].y : top, bottom = p[i].y > bottom ? p[i].y : bottom;
    double *xs = malloc(sizeof(double) * (size_t)n);
    if (!xs) {
        velt_graph_fail(grnoscanmem);
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const pointtype *a = &p[i], *b = &p[(i + 1) % n];
            if ((a->y <= y && y < b->y) || (b->y <= y && y < a->y))
                xs[count++] = a->x + (double)(y - a->y) * (b->x - a->x) / (b->y - a->y);
        }
        qsort(xs, (size_t)count, sizeof xs[0], compare_doubles);
        for (int i = 0; i + 1 < count; i += 2) velt_graph_fill_span(y, (int)ceil(xs[i]), (int)floor(xs[i + 1]));
    }
    free(xs);
    pointtype *closed = malloc(sizeof(pointtype) * (size_t)(n + 1));
    if (!closed) return;
    memcpy(closed, p, sizeof(pointtype) * (size_t)n);
    closed[n] = p[0];
    poly_outline(n + 1, closed);
    free(closed);
}

/* ---- circles, ellipses, arcs ---- */

typedef void (*point_fn)(int cx, int cy, int dx, int dy, void *data);

static void four_points(int cx, int cy, int dx, int dy, point_fn f, void *data) {
    f(cx, cy, dx, dy, data);
    f(cx, cy, -dx, dy, data);
    f(cx, cy, dx, -dy, data);
    f(cx, cy, -dx, -dy, data);
}

/* Outline points (dx, dy) of an ellipse about the centre: the midpoint
 * circle when both radii are equal, the midpoint ellipse otherwise. */
static void outline_points(int cx, int cy, int rx, int ry, point_fn f, void *data) {
    if (rx == ry) {
        int x = rx, y = 0, d = 1 - rx;
        while (y <= x) {
            four_points(cx, cy, x, y, f, data);
            four_points(cx, cy, y, x, f, data);
            ++y;
            if (d < 0) {
                d += 2 * y + 1;
            } else {
                --x;
                d += 2 * (y - x) + 1;
            }
        }
        return;
    }
    if (ry == 0) {
        for (int x = 0; x <= rx; ++x) four_points(cx, cy, x, 0, f, data);
        return;
    }
    /* decision values times 4, so that they stay integers */
    int64_t rx2 = (int64_t)rx * rx, ry2 = (int64_t)ry * ry;
    int64_t x = 0, y = ry;
    int64_t px = 0, py = 2 * rx2 * y;
    int64_t p = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (px < py) {
        four_points(cx, cy, (int)x, (int)y, f, data);
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y;
            py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
    }
    p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        four_points(cx, cy, (int)x, (int)y, f, data);
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x;
            px += 2 * ry2;
            p += 4 * (rx2 - py + px);
        }
    }
}

/* Angles in degrees, counter-clockwise from three o'clock, of the point
 * on the unit circle that the ellipse stretches to (dx, dy). */
typedef struct angle_range {
    double start, end;
    int rx, ry, full;
} angle_range;

static angle_range make_range(int stangle, int endangle, int rx, int ry) {
    angle_range r = {stangle % 360, endangle % 360, rx ? rx : 1, ry ? ry : 1, 0};
    if (endangle - stangle >= 360 || (stangle % 360 == 0 && endangle % 360 == 0 && endangle != stangle)) r.full = 1;
    if (r.end < r.start) r.end += 360;
    return r;
}

static int in_range(const angle_range *r, int dx, int dy) {
    if (r->full || (dx == 0 && dy == 0)) return 1;
    double a = atan2(-(double)dy * r->rx, (double)dx * r->ry) * 180.0 / graph_pi;
    if (a < 0) a += 360;
    if (a < r->start - 1e-9) a += 360;
    return a <= r->end + 1e-9;
}

typedef struct arc_job {
    angle_range range;
    int *left, *right; /* per row of a filled shape: the outline's extent */
    int top;
} arc_job;

static void arc_point(int cx, int cy, int dx, int dy, void *data) {
    arc_job *job = data;
    if (in_range(&job->range, dx, dy)) velt_graph_put_pixel(cx + dx, cy + dy, velt_graph.color);
}

/* The outline of the current colour, three pixels wide when thick. */
static void draw_arc(int cx, int cy, int st, int en, int rx, int ry) {
    arc_job job = {make_range(st, en, rx, ry), NULL, NULL, 0};
    outline_points(cx, cy, rx, ry, arc_point, &job);
    if (velt_graph.thickness == thickwidth) {
        outline_points(cx, cy, rx + 1, ry + 1, arc_point, &job);
        if (rx > 0 && ry > 0) outline_points(cx, cy, rx - 1, ry - 1, arc_point, &job);
    }
    double s = st * graph_pi / 180.0, e = en * graph_pi / 180.0;
    velt_graph.arc = (arccoordstype){(int16_t)cx, (int16_t)cy, (int16_t)lround(cx + rx * cos(s)),
                                     (int16_t)lround(cy - ry * sin(s)), (int16_t)lround(cx + rx * cos(e)),
                                     (int16_t)lround(cy - ry * sin(e))};
}

static int aspect_radius(int radius) {
    return (int)((long)radius * velt_graph.xasp / (velt_graph.yasp ? velt_graph.yasp : 10000));
}

void arc(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t radius) {
    if (velt_graph_ready()) draw_arc(x, y, stangle, endangle, radius, aspect_radius(radius));
}

void circle(int16_t x, int16_t y, uint16_t radius) {
    if (velt_graph_ready()) draw_arc(x, y, 0, 360, radius, aspect_radius(radius));
}

void ellipse(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t xradius, uint16_t yradius) {
    if (velt_graph_ready()) draw_arc(x, y, stangle, endangle, xradius, yradius);
}

static void extent_point(int cx, int cy, int dx, int dy, void *data) {
    (void)cx, (void)cy;
    arc_job *job = data;
    int row = dy + job->top;
    if (dx < job->left[row]) job->left[row] = dx;
    if (dx > job->right[row]) job->right[row] = dx;
}

/* Fills every pixel inside the outline or on it whose angle lies in the
 * range, then draws the outline (and the radii of a slice). */
static void filled_shape(int cx, int cy, int st, int en, int rx, int ry, int slice) {
    arc_job job = {make_range(st, en, rx, ry), NULL, NULL, ry};
    job.left = malloc(sizeof(int) * (size_t)(2 * ry + 1));
    job.right = malloc(sizeof(int) * (size_t)(2 * ry + 1));
    if (!job.left || !job.right) {
        free(job.left), free(job.right);
        velt_graph_fail(grnoscanmem);
        return;
    }
    for (int i = 0; i <= 2 * ry; ++i) job.left[i] = 1, job.right[i] = -1;
    outline_points(cx, cy, rx, ry, extent_point, &job);
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = job.left[dy + ry]; dx <= job.right[dy + ry]; ++dx)
            if (in_range(&job.range, dx, dy)) velt_graph_fill_pixel(cx + dx, cy + dy);
    free(job.left), free(job.right);
    draw_arc(cx, cy, st, en, rx, ry);
    if (slice && !job.range.full) {
        const arccoordstype *a = &velt_graph.arc;
        velt_graph_line(cx, cy, a->xstart, a->ystart, 0);
        velt_graph_line(cx, cy, a->xend, a->yend, 0);
    }
}

void fillellipse(int16_t x, int16_t y, uint16_t xradius, uint16_t yradius) {
    if (velt_graph_ready()) filled_shape(x, y, 0, 360, xradius, yradius, 0);
}

void sector(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t xradius, uint16_t yradius) {
    if (velt_graph_ready()) filled_shape(x, y, stangle, endangle, xradius, yradius, 1);
}

void pieslice(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t radius) {
    if (velt_graph_ready()) filled_shape(x, y, stangle, endangle, radius, aspect_radius(radius), 1);
}

/* ---- flood fill ---- */

/* Every pixel reachable from (x, y) through its four neighbours without
 * crossing the border colour, inside the clipping area. */
void floodfill(int16_t x, int16_t y, uint16_t border) {
    if (!velt_graph_ready()) return;
    graph_state *g = &velt_graph;
    int w = g->clip ? g->vx2 - g->vx1 + 1 : g->mode->width;
    int h = g->clip ? g->vy2 - g->vy1 + 1 : g->mode->height;
    int ox = g->clip ? 0 : -g->vx1, oy = g->clip ? 0 : -g->vy1; /* viewport coordinates of the area's corner */
    int b = border & (g->mode->colors - 1);
    if (x < ox || y < oy || x >= ox + w || y >= oy + h || velt_graph_get_pixel(x, y) == b) return;
    uint8_t *seen = calloc((size_t)w * (size_t)h, 1);
    int *stack = malloc(sizeof(int) * 2 * (size_t)w * (size_t)h);
    if (!seen || !stack) {
        free(seen), free(stack);
        velt_graph_fail(grnofloodmem);
        return;
    }
    size_t top = 0;
    stack[top++] = x, stack[top++] = y;
    seen[(size_t)(y - oy) * (size_t)w + (size_t)(x - ox)] = 1;
    static const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (top) {
        int py = stack[--top], px = stack[--top];
        velt_graph_fill_pixel(px, py);
        for (int k = 0; k < 4; ++k) {
            int nx = px + step[k][0], ny = py + step[k][1];
            if (nx < ox || ny < oy || nx >= ox + w || ny >= oy + h) continue;
            uint8_t *s = &seen[(size_t)(ny - oy) * (size_t)w + (size_t)(nx - ox)];
            if (*s || velt_graph_get_pixel(nx, ny) == b) continue;
            *s = 1;
            stack[top++] = nx, stack[top++] = ny;
        }
    }
    free(seen), free(stack);
}
