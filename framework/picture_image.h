// A picture in the form placeImage takes: widthBits, height, then rows of 2-bit pixels,
// in a block of fixed capacity owned by the module that declares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace course {

// How placeImage combines image pixels with the screen, by the numbers the modules pass.
enum class PlaceAction : int { Replace = 0, Xor = -1, Or = 2 };

class PictureImage {
  public:
    explicit PictureImage(std::size_t capacityBytes) : bytes_(capacityBytes, 0) {}

    std::size_t capacity() const { return bytes_.size(); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    int widthBits() const { return word(0); }
    int height() const { return word(2); }
    int widthPixels() const { return widthBits() / 2; }
    int rowBytes() const { return (widthBits() + 7) / 8; }

    bool operator==(const PictureImage&) const = default;

  private:
    int word(std::size_t offset) const {
        if (offset + 1 >= bytes_.size())
            return 0;
        return bytes_[offset] | (bytes_[offset + 1] << 8);
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace course
