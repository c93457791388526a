// The program's standard output and error, for a page, which has no files: what the program
// writes goes to the page byte for byte (gableton.js shows it), and both streams always take
// more. The rest of the C library's file calls are emscripten's stand-ins for no file system.
mergeInto(LibraryManager.library, {
    fd_write__deps: [],
    fd_write__postset: "", // nothing is held back to flush at the end
    fd_write: function(fd, iov, iovcnt, pnum) {
        var stream = fd === 1 ? "out" : "err";
        var written = 0;
        for (var i = 0; i < iovcnt; i++, iov += {{{ C_STRUCTS.iovec.__size__ }}}) {
            var at = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
            var length = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
            for (var j = 0; j < length; j++)
                Module.page.write(stream, HEAPU8[at + j]);
            written += length;
        }
        {{{ makeSetValue('pnum', 0, 'written', 'i32') }}};
        return 0;
    },

    __syscall_poll: function(fds, nfds, timeout) {
        var ready = 0;
        for (var i = 0; i < nfds; i++, fds += {{{ C_STRUCTS.pollfd.__size__ }}}) {
            var fd = {{{ makeGetValue('fds', C_STRUCTS.pollfd.fd, 'i32') }}};
            var events = {{{ makeGetValue('fds', C_STRUCTS.pollfd.events, 'i16') }}};
            var happened = fd < 0 ? 0 : fd === 1 || fd === 2 ? events & {{{ cDefine('POLLOUT') }}}
                                                              : {{{ cDefine('POLLNVAL') }}};
            {{{ makeSetValue('fds', C_STRUCTS.pollfd.revents, 'happened', 'i16') }}};
            if (happened)
                ready++;
        }
        return ready;
    },
});
