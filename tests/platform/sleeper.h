#pragma once
// A program started the plain way (fork and exec): it is given every descriptor of its starter
// that is not closed on exec, as a program the holder of a lock starts would be.

#include <csignal>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

// Starts "sleep 30"; its process id, or 0 when it could not start.
inline pid_t startSleeper() {
    pid_t child = 0;
    char program[] = "sleep";
    char seconds[] = "30";
    char* args[] = {program, seconds, nullptr};
    return ::posix_spawnp(&child, program, nullptr, nullptr, args, environ) == 0 ? child : 0;
}
