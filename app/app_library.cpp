// The shared library `app` is made of the layer targets linked whole; this file gives it a body.
namespace zara {
const char *appLibraryName()
{
    return "app";
}
} // namespace zara
