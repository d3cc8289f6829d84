#pragma once
// A program started the plain way (fork and exec): it is given every descriptor of its starter
// that is not closed on exec, as a program the holder of a lock starts would be.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

// Starts "sleep 30"; its process id, or 0 when it could not start. The starter goes on as soon
// as the program is started, which may be before its exec has closed the descriptors it was given
// that close on exec.
inline pid_t startSleeper() {
    pid_t child = 0;
    char program[] = "sleep";
    char seconds[] = "30";
    char* args[] = {program, seconds, nullptr};
    return ::posix_spawnp(&child, program, nullptr, nullptr, args, environ) == 0 ? child : 0;
}

// The same, returning once the program's exec has closed every descriptor it was given that
// closes on exec: it is given the writing end of a pipe opened after the others, which its exec
// closes after them, and the pipe ends once nobody holds that end.
inline pid_t startSleeperPastExec() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return 0;
    const pid_t child = startSleeper();
    ::close(ends[1]);
    char byte = 0;
    while (child > 0 && ::read(ends[0], &byte, 1) < 0 && errno == EINTR) {}
    ::close(ends[0]);
    return child;
}
