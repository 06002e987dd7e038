// Starts a program and prints the milliseconds until the first of its windows of class "mossbell"
// shows a drawn pixel on the screen (a pixel that differs from the white root), then ends it.
//   mossbell-startwatch TIMEOUT-MS PROGRAM [ARGUMENTS...]
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

bool isOurs(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    bool ours = false;
    if (p) {
        const int length = xcb_get_property_value_length(p);
        ours = length >= 8 && std::memcmp(xcb_get_property_value(p), "mossbell", 8) == 0;
        std::free(p);
    }
    return ours;
}

// Whether the window is viewable and its place on the root shows a pixel that is not white.
bool drawn(xcb_connection_t* c, xcb_window_t root, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable)
        return false;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return false;
    const uint16_t width = g->width, height = g->height;
    std::free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (!t)
        return false;
    const int16_t x = t->dst_x, y = t->dst_y;
    std::free(t);
    // The program's hidden host window sits at the origin; the pets never do.
    if ((x <= 0 && y <= 0) || width < 8 || height < 8)
        return false;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, width, height, ~0u), nullptr);
    if (!image)
        return false;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    bool any = false;
    for (int i = 0; i < count && !any; ++i)
        any = (pixels[i] & 0xffffff) != 0xffffff;
    std::free(image);
    return any;
}

void collect(xcb_connection_t* c, xcb_window_t parent, std::vector<xcb_window_t>* out)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        out->push_back(children[i]);
        collect(c, children[i], out);
    }
    std::free(tree);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mossbell-startwatch TIMEOUT-MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const double timeout = std::atof(argv[1]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::set<xcb_window_t> others;
    double elapsed = -1;
    while (nowMs() - start < timeout && elapsed < 0) {
        std::vector<xcb_window_t> windows;
        collect(c, root, &windows);
        for (xcb_window_t w : windows) {
            if (others.count(w))
                continue;
            if (!isOurs(c, w)) {
                others.insert(w);
                continue;
            }
            if (drawn(c, root, w)) {
                elapsed = nowMs() - start;
                break;
            }
        }
        usleep(2000);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (elapsed < 0)
        return 1;
    std::printf("%.0f\n", elapsed);
    return 0;
}
