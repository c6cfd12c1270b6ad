# Sourced by scripts/test and scripts/run: the compiler cache's settings for builds of this
# checkout, set here because CI and a fresh machine have no ccache configuration of their own.
#
#   base_dir    absolute paths under the checkout reach the compiler relative to the build
#               folder, so that a second clone of the same commit in another folder finds the
#               objects of the first;
#   hash_dir    off: the build folder's own path is not part of the key (the debug information
#               names it relative to the checkout, see CMakeLists.txt);
#   sloppiness  every compile takes a precompiled header, which ccache accepts only when it may
#               overlook the header's macro definitions, time macros and fresh time stamps;
#   inode_cache a file's hash is kept by its inode and times, so that the precompiled headers
#               (about 180 MB each, included by every compile) are hashed once per build rather
#               than at every cache hit, which otherwise costs most of a hit's time;
#   max_size    room for a few build folders (the default 5 GB holds about one, a build folder's
#               objects take about 3 GB in the cache), unless the
#               user's configuration or environment names a size.
zara_compiler_cache() {
    export CCACHE_BASEDIR="$1"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_INODECACHE=1
    if [ -z "${CCACHE_MAXSIZE:-}" ] && command -v ccache >/dev/null 2>&1 &&
        ccache --show-config 2>/dev/null | grep -q '^(default) max_size '; then
        export CCACHE_MAXSIZE=12G
    fi
}
