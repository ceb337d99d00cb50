// The screen's size on the page. On a desktop: the largest whole multiple of the 320x240
// picture (4:3) that fits, as the window scales it. On a phone or tablet (a coarse
// pointer): the largest 4:3 area the viewport allows, full width in portrait with the
// rest of the page below, full height in landscape with the rest beside (page.css).
(() => {
  'use strict';

  const pictureWidth = 320;
  const pictureHeight = 240;
  // Room kept beside the screen in landscape for the hint, the key row and the controls
  // (page.css: the side column and the gap before it).
  const sideWidth = 224;
  const touch = matchMedia('(pointer: coarse)').matches;
  document.documentElement.classList.toggle('touch', touch);

  window.CoursePage = window.CoursePage || {};
  window.CoursePage.screenFit = (stage, canvas) => {
    const main = document.querySelector('main');

    function size(width, height) {
      canvas.style.width = `${width}px`;
      canvas.style.height = `${height}px`;
    }

    function fit() {
      const page = document.documentElement;
      if (document.fullscreenElement === stage) {
        const scale = Math.min(innerWidth / pictureWidth, innerHeight / pictureHeight);
        const whole = touch ? scale : Math.max(1, Math.floor(scale));
        size(Math.floor(pictureWidth * whole), Math.floor(pictureHeight * whole));
        return;
      }
      // What the page holds besides the screen, above and below it.
      const rest = main.offsetHeight - canvas.offsetHeight;
      if (!touch) {
        const scale = Math.floor(Math.min((page.clientWidth - 16) / pictureWidth,
          (innerHeight - rest) / pictureHeight));
        const whole = Math.max(1, scale);
        size(pictureWidth * whole, pictureHeight * whole);
        return;
      }
      const landscape = innerWidth > innerHeight;
      const width = landscape
        ? Math.min(page.clientWidth - sideWidth, (innerHeight * 4) / 3)
        : Math.min(page.clientWidth, ((innerHeight - rest) * 4) / 3);
      const shown = Math.max(pictureWidth / 2, Math.floor(width));
      size(shown, Math.floor((shown * 3) / 4));
    }

    document.addEventListener('fullscreenchange', fit);
    addEventListener('resize', fit);
    return fit;
  };
})();
