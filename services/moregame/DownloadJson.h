// The downloader of the more-games feature: HTTP GETs of text and pictures that run as
// steps of the frame loop. A component on its own scene object polls the HTTP client
// once per frame, so no transfer ever holds up a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/devices/HttpClient.h"
#include "platform/engine/GameObject.h"

namespace VqCommon {

class DownloadJson final : public engine::Behaviour {
 public:
  ~DownloadJson() override;
  void Update() override;

  // The component, made on its scene object at first use; null without a player.
  static DownloadJson* Instance();
  static inline DownloadJson* inst = nullptr;

  // A GET of `url`; `fun` runs from a later frame with the answer. Answers the transfer's
  // id for HttpClient::Cancel, 0 when none started.
  static uint64_t Get(const std::string& url, size_t maxBytes, int64_t timeoutMs, devices::HttpCallback fun);
  // A GET of text: `fun` receives the body, or "" on any failure.
  static void DownJson(const std::string& url, std::function<void(std::string)> fun);
};

}  // namespace VqCommon
