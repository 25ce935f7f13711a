#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "danfe/device/device.h"
#include "platform/bytes.h"
#include "platform/posix/descriptor_io.h"

namespace orsel::test {

// The printer's end of a real channel: a loopback TCP port or a pseudo-terminal. It records what arrives, and answers
// whenever that ends with a request it knows.
class PrinterPeer {
 public:
  enum class Channel { tcp, serial };

  explicit PrinterPeer(Channel channel, std::map<Bytes, Bytes> answers = {});
  ~PrinterPeer();

  // The port text. A pseudo-terminal's looks like a file, so prefer Attach.
  const std::string& Port() const { return FPort; }
  void Attach(TVuroDevice& device) const;

  // Everything so far, once it is at least that much; what there is when no more comes.
  Bytes Received(size_t atLeast);
  // What each TCP connection carried, once that many have been closed.
  std::vector<Bytes> Connections(size_t atLeast);

 private:
  void Serve();
  Bytes Converse(const posix::TimedDescriptor& line);

  Channel FChannel;
  std::map<Bytes, Bytes> FAnswers;
  posix::TimedDescriptor FEnd;  // the listener, or the terminal's master
  std::string FPort;
  posix::TimedDescriptor FTerminal;  // held open, so that the master outlasts the device's closing

  std::mutex FLock;
  std::condition_variable FChanged;
  Bytes FReceived;
  std::vector<Bytes> FConnections;
  std::atomic<bool> FStopping = false;
  std::thread FThread{[this] { Serve(); }};
};

}  // namespace orsel::test
