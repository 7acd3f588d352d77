/*
 * Develops a transparent render into an opaque picture, working on float RGB in linear light
 * between one decoding and one encoding. finishPicture drives the steps: it exposes, lays over the
 * sky and grades each pixel while noting its luma, then sharpens from that luma and darkens the
 * corners, then halves if asked, and last turns the floats into bytes. The order matters, as each
 * step reads what the one before it left. Values may exceed 1 on the way and are cut only at the
 * encoding.
 */
#include "export/PhotoFinish.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "export/RowBands.hpp"

namespace tavrelo {
namespace {

double clamp01(double v) { return v <= 0 ? 0 : (v > 1 ? 1 : v); }

// Runs the work on consecutive bands of rows, one band per core.
void forRows(int rows, const std::function<void(int, int)>& work) { forRowBands(rows, 16, work); }

// A table of the sRGB decoding of every byte.
const std::array<float, 256>& decodeTable() {
    // Built on the first call and kept; the language makes concurrent first calls wait for one
    // initialisation, which matters for encodeTable below, first reached from inside the row
    // bands.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) values[std::size_t(i)] = srgbToLinear(float(i) / 255.0f);
        return values;
    }();
    return table;
}

// Linear [0, 1] to an sRGB byte, through a 4096-step table (finer than a byte's step everywhere).
const std::vector<std::uint8_t>& encodeTable() {
    static const std::vector<std::uint8_t> table = [] {
        // One entry more than the steps, so that 1.0 has its own at index 4096. Near black the
        // curve is steepest, 12.92 × 255 / 4096 ≈ 0.8 of a byte per step, so no byte value is
        // skipped.
        std::vector<std::uint8_t> values(4097);
        for (int i = 0; i <= 4096; ++i)
            values[std::size_t(i)] = std::uint8_t(std::lround(linearToSrgb(float(i) / 4096.0f) * 255.0f));
        return values;
    }();
    return table;
}

std::uint8_t encode(float linear) {
    // The clamp keeps the index inside the table: exposure can push values above 1, and the
    // negative lobes of the Lanczos kernel can push them below 0.
    const float v = linear <= 0 ? 0 : (linear >= 1 ? 1 : linear);
    return encodeTable()[std::size_t(std::lround(v * 4096.0f))];
}

// Rows lie end to end without padding, so pixels must hold width × height × 3 floats before row()
// is used; row() checks nothing. Bands can write side by side because their rows don't overlap.
struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels; // RGB, row by row
    float* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width) * 3; }
    const float* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width) * 3; }
};

// The weights add up to 1, so a grey pixel's luma equals its channels and saturation leaves it
// grey.
constexpr float lumaR = 0.2126f, lumaG = 0.7152f, lumaB = 0.0722f;

// The Gaussian weights of σ = 1.69 px out to 3σ.
std::vector<float> gaussian(double sigma) {
    // For σ = 1.69, 3σ is 5.07, so the radius is 6 and there are 13 weights.
    const int radius = int(std::ceil(3 * sigma));
    std::vector<float> weights(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-double(i * i) / (2 * sigma * sigma));
        weights[std::size_t(i + radius)] = float(w);
        sum += w;
    }
    // With a sum of 1 a flat area blurs to itself, and the unsharp step then finds no detail in
    // it.
    for (float& w : weights) w = float(w / sum);
    return weights;
}

// Lanczos-3: sinc(x) sinc(x / 3) for |x| < 3.
double lanczos3(double x) {
    // The limit at 0, where the formula below would divide 0 by 0.
    if (x == 0) return 1;
    if (std::abs(x) >= 3) return 0;
    const double px = M_PI * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// Halving along one axis: output sample j is centred between source samples 2j and 2j + 1; the kernel is
// stretched by two (12 taps), its weights normalised, edges clamped.
struct HalvingTaps {
    std::array<float, 12> weights{};
};
HalvingTaps halvingTaps() {
    HalvingTaps taps;
    double sum = 0;
    for (int k = 0; k < 12; ++k) {
        // Source sample 2j − 5 + k lies (k − 5.5) source pixels from the output centre.
        const double w = lanczos3((k - 5.5) / 2.0);
        taps.weights[std::size_t(k)] = float(w);
        sum += w;
    }
    // The raw weights add up to about 1.99; dividing by the sum keeps the brightness of flat
    // areas.
    for (float& w : taps.weights) w = float(w / sum);
    return taps;
}

FloatImage halveHorizontally(const FloatImage& source) {
    FloatImage out{source.width / 2, source.height, {}};
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
    const HalvingTaps taps = halvingTaps();
    forRows(source.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const float* in = source.row(y);
            float* o = out.row(y);
            for (int x = 0; x < out.width; ++x) {
                float r = 0, g = 0, b = 0;
                for (int k = 0; k < 12; ++k) {
                    // At x = 0 the taps run from −5 to 6, and the five below 0 read column 0
                    // again, which repeats the edge instead of mixing in black.
                    const int sx = std::clamp(2 * x - 5 + k, 0, source.width - 1);
                    const float w = taps.weights[std::size_t(k)];
                    r += w * in[sx * 3];
                    g += w * in[sx * 3 + 1];
                    b += w * in[sx * 3 + 2];
                }
                o[x * 3] = r;
                o[x * 3 + 1] = g;
                o[x * 3 + 2] = b;
            }
        }
    });
    return out;
}

FloatImage halveVertically(const FloatImage& source) {
    FloatImage out{source.width, source.height / 2, {}};
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
    const HalvingTaps taps = halvingTaps();
    // Bands split the output rows, but the taps reach source rows outside a band's own range. That
    // works because the source is a separate image which nobody writes meanwhile.
    forRows(out.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            float* o = out.row(y);
            std::fill(o, o + out.width * 3, 0.0f);
            // Adds whole source rows one after another, so memory is read in order rather than
            // down the columns.
            for (int k = 0; k < 12; ++k) {
                const float* in = source.row(std::clamp(2 * y - 5 + k, 0, source.height - 1));
                const float w = taps.weights[std::size_t(k)];
                for (int i = 0; i < out.width * 3; ++i) o[i] += w * in[i];
            }
        }
    });
    return out;
}

} // namespace

// The straight piece near 0 also takes negative input, for which pow would give NaN.
float srgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float linearToSrgb(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }

// Two linear ramps that meet at 2°: the first ends at t = 1 with the very colours the second
// starts from at t = 0, so a change to one end needs the same change to the other or the sky will
// jump.
SkyColors skyColors(double e) {
    if (e <= 2) {
        // 1/8 per degree from −6° to 2°, and constant below: 0° gives t = 0.75 and a top red of
        // 0.02 + 0.21 = 0.23.
        const double t = clamp01((e + 6) * 0.125);
        return {{0.02 + 0.28 * t, 0.04 + 0.36 * t, 0.10 + 0.60 * t}, {0.09 + 0.91 * t, 0.12 + 0.64 * t, 0.24 + 0.28 * t}};
    }
    // 1/16 per degree from 2° to 18°, and constant above: 10° gives t = 0.5.
    const double t = clamp01((e - 2) * 0.0625);
    return {{0.30 + 0.12 * t, 0.40 + 0.24 * t, 0.70 + 0.23 * t}, {1.00 - 0.14 * t, 0.76 + 0.16 * t, 0.52 + 0.46 * t}};
}

FinishSettings photoFinish(double elevation, bool is4K) {
    FinishSettings settings;
    // Exactly 0 counts as night. photoRenderSettings takes the same exposure back out of the
    // render, so a change here reaches both.
    settings.exposure = elevation > 0 ? 0.85 : 2.1;
    settings.sky = skyColors(elevation);
    settings.saturation = 1.08;
    settings.contrast = 1.04;
    settings.sharpness = 0.35;
    settings.vignette = 0.12;
    settings.vignetteRadius = 2.0;
    settings.halve = !is4K;
    return settings;
}

double vignetteFactor(double x, double y, double width, double height, double intensity, double radius) {
    const double dx = x - width / 2, dy = y - height / 2;
    // d is 1 in a corner whatever the picture's proportions. At radius 2 reach equals d, so
    // intensity 0.12 gives 0.88 there; radius 1 would double reach and darken four times as much.
    const double d = std::sqrt(dx * dx + dy * dy) / (0.5 * std::sqrt(width * width + height * height));
    const double reach = d / (radius / 2);
    return std::max(0.0, 1 - intensity * reach * reach);
}

QImage finishPicture(const QImage& render, const FinishSettings& settings) {
    if (render.isNull()) return {};
    // This format fixes the byte order in memory as R, G, B, A on every machine, which the
    // indexing p[0] to p[3] below relies on.
    const QImage source = render.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = source.width(), height = source.height();
    FloatImage image{width, height, {}};
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 3);
    std::vector<float> luma(std::size_t(width) * std::size_t(height));
    const auto& decode = decodeTable();
    const float gain = float(std::exp2(settings.exposure));
    const float saturation = float(settings.saturation), contrast = float(settings.contrast);
    // Decoded once, before the rows, because the gradient is mixed in linear light; mixing the
    // sRGB values would give other tones between the ends.
    const float top[3] = {srgbToLinear(float(settings.sky.top.r)), srgbToLinear(float(settings.sky.top.g)),
                          srgbToLinear(float(settings.sky.top.b))};
    const float horizon[3] = {srgbToLinear(float(settings.sky.horizon.r)),
                              srgbToLinear(float(settings.sky.horizon.g)),
                              srgbToLinear(float(settings.sky.horizon.b))};

    // 1. Per pixel: the premultiplied sRGB render to linear light (un-premultiplied to decode, premultiplied
    //    again), × 2^EV; source-over the sky, s + k × (1 − α), where the sky k at the row's centre is
    //    horizon + (top − horizon) × (height − y − 0.5) / height; saturation L + (c − L) × s with
    //    L = 0.2126 r + 0.7152 g + 0.0722 b; contrast (c − 0.5) × k + 0.5.
    forRows(height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            // Taken at the row's centre, so neither end is quite reached: four rows give 0.875,
            // 0.625, 0.375 and 0.125 from the top down.
            const float t = (float(height - y) - 0.5f) / float(height);
            float sky[3];
            for (int c = 0; c < 3; ++c) sky[c] = horizon[c] + (top[c] - horizon[c]) * t;
            const uchar* in = source.constScanLine(y);
            float* out = image.row(y);
            float* l = luma.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                const uchar* p = in + x * 4;
                const float alpha = float(p[3]) / 255.0f;
                float rgb[3];
                for (int c = 0; c < 3; ++c) {
                    float linear = 0;
                    // Opaque pixels need no division. With alpha 0 neither branch runs, which
                    // avoids dividing by zero and leaves only the sky.
                    if (p[3] == 255) {
                        linear = decode[p[c]];
                    } else if (p[3] != 0) {
                        // Adding half the divisor rounds to nearest: 64 at alpha 128 gives (16320
                        // + 64) / 128 = 128. The cap at 255 keeps the table index in range should
                        // a channel exceed its alpha.
                        const int straight = std::min(255, (p[c] * 255 + p[3] / 2) / p[3]);
                        linear = decode[std::size_t(straight)] * alpha;
                    }
                    // linear already carries alpha, so only the sky is weighted here, and the gain
                    // leaves the sky's own brightness alone.
                    rgb[c] = linear * gain + sky[c] * (1 - alpha);
                }
                const float lum = lumaR * rgb[0] + lumaG * rgb[1] + lumaB * rgb[2];
                float graded[3];
                for (int c = 0; c < 3; ++c) {
                    const float saturated = lum + (rgb[c] - lum) * saturation;
                    // Contrast can push dark values below 0: at 1.04, 0.01 becomes −0.0096 and is
                    // cut. There is no upper cut, so highlights above 1 survive into the
                    // sharpening.
                    graded[c] = std::max(0.0f, (saturated - 0.5f) * contrast + 0.5f);
                    out[x * 3 + c] = graded[c];
                }
                // Taken from the graded colour, as the sharpening is applied to that.
                l[x] = lumaR * graded[0] + lumaG * graded[1] + lumaB * graded[2];
            }
        }
    });

    // 2. Unsharp luma: c + sharpness × (L − blur(L)), blur a separable Gaussian of σ = 1.69 px (edges
    //    clamped). Then the vignette's factor (vignetteFactor).
    if (settings.sharpness != 0 || settings.vignette != 0) {
        const std::vector<float> weights = gaussian(1.69);
        const int radius = int(weights.size() / 2);
        // The blur's first half needs its own buffer: the second half reads up to six rows above
        // and below, beyond its band, so every row must be complete before it starts.
        std::vector<float> across(luma.size());
        forRows(height, [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                const float* in = luma.data() + std::size_t(y) * std::size_t(width);
                float* out = across.data() + std::size_t(y) * std::size_t(width);
                for (int x = 0; x < width; ++x) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k)
                        sum += weights[std::size_t(k + radius)] * in[std::clamp(x + k, 0, width - 1)];
                    out[x] = sum;
                }
            }
        });
        const float sharpness = float(settings.sharpness);
        forRows(height, [&](int begin, int end) {
            // One row of sums for each band, reused from row to row and cleared each time.
            std::vector<float> blurred(static_cast<std::size_t>(width));
            for (int y = begin; y < end; ++y) {
                std::fill(blurred.begin(), blurred.end(), 0.0f);
                for (int k = -radius; k <= radius; ++k) {
                    const float w = weights[std::size_t(k + radius)];
                    const float* in = across.data() + std::size_t(std::clamp(y + k, 0, height - 1)) * std::size_t(width);
                    for (int x = 0; x < width; ++x) blurred[std::size_t(x)] += w * in[x];
                }
                const float* l = luma.data() + std::size_t(y) * std::size_t(width);
                float* out = image.row(y);
                for (int x = 0; x < width; ++x) {
                    // The same amount goes to all three channels, so lightness changes but the
                    // differences between channels don't. With sharpness 0.35, a luma of 0.6 over
                    // a blur of 0.5 adds 0.035.
                    const float detail = sharpness * (l[x] - blurred[std::size_t(x)]);
                    const float factor = float(vignetteFactor(x + 0.5, y + 0.5, width, height, settings.vignette,
                                                              settings.vignetteRadius));
                    for (int c = 0; c < 3; ++c) out[x * 3 + c] = std::max(0.0f, out[x * 3 + c] + detail) * factor;
                }
            }
        });
    }
    luma = {};

    // 3. The HD size: Lanczos-3 halving, across then down.
    if (settings.halve && width >= 2 && height >= 2) image = halveVertically(halveHorizontally(image));

    // 4. Linear to sRGB bytes, opaque.
    QImage result(image.width, image.height, QImage::Format_RGB32);
    forRows(image.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const float* in = image.row(y);
            auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < image.width; ++x)
                out[x] = qRgb(encode(in[x * 3]), encode(in[x * 3 + 1]), encode(in[x * 3 + 2]));
        }
    });
    return result;
}

} // namespace tavrelo
