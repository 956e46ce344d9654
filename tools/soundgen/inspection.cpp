/*
 * Produces text and picture reports for checking rendered sounds. The text reports cover level and
 * length, loop seams, levels in five bands, and loudness figures that differ for effects and
 * music. Each text function fills fixed char buffers with snprintf and returns the result as a
 * string. The picture is drawn into a canvas strip by strip: a waveform and a spectrogram of the
 * whole sound. A looping sound longer than 1200 frames also gets a zoom across its seam and a
 * close-up of its first eight seconds.
 */
#include "tools/soundgen/inspection.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/soundgen/dsp.h"
#include "tools/soundgen/loudness.h"

namespace soundgen {

namespace {

// Averages the channels, so a signal that is the same in every channel keeps its level.
float MonoAt(const Sound& sound, size_t frame) {
  float sum = 0.0f;
  for (int c = 0; c < sound.channels; ++c) sum += sound.At(frame, c);
  return sum / static_cast<float>(sound.channels);
}

// The largest step between neighbouring samples near the seam, and the step across it.
struct SeamSteps {
  float typical;
  float across;
};

// Compares the jump from the last frame back to the first with the largest neighbour step in the
// last and first 256 frames. A seam step far above that typical step shows up as a click when the
// sound loops. Sounds under 512 frames report zeros.
SeamSteps MeasureSeam(const Sound& sound) {
  const size_t frames = sound.Frames();
  SeamSteps steps{0.0f, 0.0f};
  if (frames < 512) return steps;
  for (int c = 0; c < sound.channels; ++c) {
    for (size_t i = frames - 256; i + 1 < frames; ++i) {
      steps.typical = std::max(steps.typical, std::fabs(sound.At(i + 1, c) - sound.At(i, c)));
    }
    for (size_t i = 0; i < 256; ++i) {
      steps.typical = std::max(steps.typical, std::fabs(sound.At(i + 1, c) - sound.At(i, c)));
    }
    steps.across = std::max(steps.across, std::fabs(sound.At(0, c) - sound.At(frames - 1, c)));
  }
  return steps;
}

void FillColumn(content::Canvas& canvas, int x, int top, int bottom, content::Rgb colour) {
  // Rows are clamped to the canvas, so a trace beyond ±1 is cut at the edges.
  for (int y = std::max(0, top); y <= std::min(canvas.height - 1, bottom); ++y) canvas.At(x, y) = colour;
}

void DrawWaveform(content::Canvas& canvas, const Sound& sound, size_t first, size_t count, int top, int height,
                  content::Rgb colour) {
  const int middle = top + height / 2;
  for (int x = 0; x < canvas.width; ++x) {
    // Each column covers count/width samples; for example, 1200 samples over 1200 columns gives
    // one sample per column.
    const size_t from = first + count * static_cast<size_t>(x) / static_cast<size_t>(canvas.width);
    // Every column reads at least one sample, even when the view holds fewer samples than columns.
    const size_t to = std::max(from + 1, first + count * static_cast<size_t>(x + 1) / static_cast<size_t>(canvas.width));
    // Starting from the previous column's last sample joins the trace up when zoomed in.
    float low = 1.0f, high = -1.0f;
    for (size_t i = from > 0 ? from - 1 : from; i < to; ++i) {
      // The modulo wraps reads past the end back to the start, which lets the seam view show the
      // last 600 frames followed by the first 600.
      const float value = MonoAt(sound, i % sound.Frames());
      low = std::min(low, value);
      high = std::max(high, value);
    }
    // Screen y grows downward, so the high value sets the top: y = middle - value · height/2.
    FillColumn(canvas, x, middle - static_cast<int>(high * height / 2), middle - static_cast<int>(low * height / 2),
               colour);
    // The grey centre line is drawn after the trace, on top of it.
    canvas.At(x, middle) = {90, 90, 90};
  }
}

content::Rgb HeatColour(float level) {
  const float v = std::clamp(level, 0.0f, 1.0f);
  return {static_cast<uint8_t>(255 * std::min(1.0f, v * 2.0f)), static_cast<uint8_t>(255 * std::max(0.0f, v * 2.0f - 1.0f)),
          static_cast<uint8_t>(120 * (1.0f - v) * v * 4.0f)};
}

// Columns of the spectrogram over the whole sound; rows on a log-frequency scale
// from 40 Hz at the bottom to 20 kHz at the top.
void DrawSpectrogram(content::Canvas& canvas, const Sound& sound, size_t first, size_t count, int top, int height) {
  constexpr size_t kWindow = 2048;
  std::vector<std::complex<float>> bins(kWindow);
  for (int x = 0; x < canvas.width; ++x) {
    const size_t centre = first + count * static_cast<size_t>(x) / static_cast<size_t>(canvas.width);
    for (size_t i = 0; i < kWindow; ++i) {
      // The window is centred on the column's frame; positions that fall before the start all read
      // frame 0.
      const size_t frame = centre + i >= kWindow / 2 ? centre + i - kWindow / 2 : 0;
      // A Hann taper on each window limits leakage between bins.
      const float hann = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * static_cast<double>(i) / kWindow));
      bins[i] = frame < sound.Frames() ? MonoAt(sound, frame) * hann : 0.0f;
    }
    Fft(bins);
    for (int row = 0; row < height; ++row) {
      const double fraction = 1.0 - static_cast<double>(row) / height;
      // The top row has fraction 1, giving 40·500 = 20 kHz; the bottom row is just above 40 Hz.
      const double hertz = 40.0 * std::pow(500.0, fraction);
      // Bin index is hertz · window / sample rate, capped at the last bin below Nyquist.
      const size_t bin = std::min(kWindow / 2 - 1, static_cast<size_t>(hertz * kWindow / kSampleRate));
      // A full-scale real sine under a Hann window peaks at N/4 in its bin, so dividing by 512
      // makes it read about 0 dB. The 1e-9 keeps log10 finite for silence.
      const float decibels = 20.0f * std::log10(std::abs(bins[bin]) / (kWindow / 4.0f) + 1e-9f);
      // Maps -90..0 dB to the 0..1 colour scale.
      canvas.At(x, top + row) = HeatColour((decibels + 90.0f) / 90.0f);
    }
  }
}

}  // namespace

std::string DescribeLevels(const std::string& name, const Sound& sound, bool loops) {
  char line[256];
  std::snprintf(line, sizeof line, "%-11s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
                static_cast<double>(sound.Frames()) / kSampleRate, ToDecibels(PeakOf(sound)), ToDecibels(RmsOf(sound)));
  std::string text = line;
  if (loops) {
    const SeamSteps seam = MeasureSeam(sound);
    std::snprintf(line, sizeof line, "  seam step %.4f (largest nearby %.4f)", seam.across, seam.typical);
    text += line;
  }
  return text;
}

std::string DescribeBands(const Sound& sound) {
  struct Band {
    const char* name;
    double low;   // 0: no high-pass
    double high;  // 0: no low-pass
  };
  static constexpr Band kBands[] = {
      {"sub", 0.0, 120.0}, {"low", 120.0, 500.0}, {"mid", 500.0, 2000.0}, {"high", 2000.0, 6000.0}, {"air", 6000.0, 0.0}};
  std::string text = "bands:";
  for (const Band& band : kBands) {
    double sum = 0.0;
    for (int c = 0; c < sound.channels; ++c) {
      Biquad highpassA, highpassB, lowpassA, lowpassB;
      highpassA.Highpass(std::max(band.low, 10.0), 0.707);
      highpassB.Highpass(std::max(band.low, 10.0), 0.707);
      lowpassA.Lowpass(band.high > 0.0 ? band.high : 21000.0, 0.707);
      lowpassB.Lowpass(band.high > 0.0 ? band.high : 21000.0, 0.707);
      for (size_t i = 0; i < sound.Frames(); ++i) {
        float x = sound.At(i, c);
        if (band.low > 0.0) x = highpassB.Process(highpassA.Process(x));
        if (band.high > 0.0) x = lowpassB.Process(lowpassA.Process(x));
        sum += static_cast<double>(x) * x;
      }
    }
    // The RMS runs over all samples of all channels together.
    const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, sound.samples.size()))));
    char part[48];
    std::snprintf(part, sizeof part, " %s %.1f", band.name, ToDecibels(rms));
    text += part;
  }
  return text;
}

std::string DescribeLoudness(const Sound& sound, int gameVolume, bool music) {
  // The game volume's gain in decibels, added to the measured loudness to give the heard level.
  const float volume = GameVolumeDecibels(gameVolume);
  char line[320];
  if (!music) {
    const float loudest = LoudestMomentLoudness(sound, kEffectLoudnessWindowSeconds);
    std::snprintf(line, sizeof line,
                  "loudest 100 ms %6.1f LUFS, heard %6.1f LUFS, centre %5.0f Hz, falls 20 dB in %4.0f ms and "
                  "40 dB in %4.0f ms, under 150 Hz %6.1f dB",
                  loudest, loudest + volume, SpectralCentre(sound), 1000.0f * SecondsToFall(sound, 20.0f),
                  1000.0f * SecondsToFall(sound, 40.0f), ShareBelow(sound, 150.0));
    return line;
  }
  const float integrated = IntegratedLoudness(sound);
  std::snprintf(line, sizeof line,
                "integrated %6.1f LUFS, heard %6.1f LUFS, range %4.1f LU, 4k-1k octave %5.1f dB, under 30 Hz %6.1f dB, "
                "correlation %.2f, side/mid %6.1f dB",
                integrated, integrated + volume, LoudnessRange(sound),
                OctaveBandLevel(sound, 4000.0) - OctaveBandLevel(sound, 1000.0), ShareBelow(sound, 30.0),
                ChannelCorrelation(sound), SideToMid(sound));
  return line;
}

bool WriteSoundPicture(const Sound& sound, bool loops, const std::string& path) {
  constexpr int kWidth = 1200;
  constexpr int kBand = 200;
  // Two strips for one-shot sounds; five for loops.
  const int height = loops ? kBand * 5 : kBand * 2;
  content::Canvas canvas = content::MakeCanvas(kWidth, height, {16, 16, 24});
  DrawWaveform(canvas, sound, 0, sound.Frames(), 0, kBand, {120, 200, 255});
  DrawSpectrogram(canvas, sound, 0, sound.Frames(), kBand, kBand);
  // The seam view needs more than 1200 frames so that its 1200 samples starting 600 before the end
  // wrap back exactly to frame 599.
  if (loops && sound.Frames() > 1200) {
    // 600 samples each side of the seam, which sits in the middle of the band.
    DrawWaveform(canvas, sound, sound.Frames() - 600, 1200, 2 * kBand, kBand, {255, 210, 120});
    // The red column at the centre marks where the end meets the start.
    FillColumn(canvas, kWidth / 2, 2 * kBand, 3 * kBand - 1, {200, 60, 60});
    // The first eight seconds up close, where single notes can be told apart.
    const size_t closeUp = std::min(sound.Frames(), SecondsToFrames(8.0));
    DrawWaveform(canvas, sound, 0, closeUp, 3 * kBand, kBand, {120, 200, 255});
    DrawSpectrogram(canvas, sound, 0, closeUp, 4 * kBand, kBand);
  }
  return content::WritePng(canvas, path);
}

}  // namespace soundgen
