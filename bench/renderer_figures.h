#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jubilora::bench {

// One figure measured alternately for the window drawn straight into its pixels (surface) and
// with SDL's renderer (gpu): each one's median, and how many times more the renderer costs.
class RendererFigures {
 public:
  void Add(double surface, double gpu) {
    surface_.push_back(surface);
    gpu_.push_back(gpu);
  }

  // Counters "<figure>_surface", "<figure>_gpu" and "<figure>_gpu_over_surface".
  void Report(benchmark::State& state, const std::string& figure) const {
    if (surface_.empty()) return;
    const double surface = Median(surface_);
    const double gpu = Median(gpu_);
    state.counters[figure + "_surface"] = surface;
    state.counters[figure + "_gpu"] = gpu;
    if (surface > 0) state.counters[figure + "_gpu_over_surface"] = gpu / surface;
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }

  std::vector<double> surface_;
  std::vector<double> gpu_;
};

}  // namespace jubilora::bench
