#pragma once

#include <string>
#include <sys/types.h>

// The progress reader (ProgressReader.cpp) running as a process of its own in
// the current working directory: the other program, holding the progress file
// open for reading for as long as this object wants it to.
class ReaderProcess {
public:
    // Starts the reader and waits for its first line of output.
    ReaderProcess();
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // The reader's first line: "holding" while it holds the file.
    const std::string& firstLine() const { return m_firstLine; }

    // Lets the reader finish; returns the rest of its output once it has ended.
    std::string finish();
    int exitStatus() const { return m_exitStatus; }

private:
    std::string readLine();

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
    std::string m_firstLine;
    int m_exitStatus = -1;
};
