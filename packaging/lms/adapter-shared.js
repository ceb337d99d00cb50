// What the LMS adapters (scorm.js, cmi5.js) share, loaded before either as
// window.courseAdapter: the learner's name as an LMS gives it made the course's ("First
// Last" in the characters the course can show, each part as long as the sign-in form
// allows), the score both report, and the notice above the course of a page that runs
// without an LMS.
'use strict';

window.courseAdapter = (() => {
  // The sign-in form's room for each part of the name; the course's pages are laid out for it.
  const kNameLength = 20;

  // The course's characters are those of the PC's code page 437: a letter outside it is
  // given without its accent where that makes it one (ř as r), else as '?'.
  const kCodePage437 = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»' +
                       'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²';
  function courseCharacters(text) {
    let result = '';
    for (const c of text) {
      if ((c >= ' ' && c <= '~') || kCodePage437.includes(c)) {
        result += c;
        continue;
      }
      const plain = c.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
      result += [...plain].every((p) => (p >= ' ' && p <= '~') || kCodePage437.includes(p))
          ? plain : '?';
    }
    return result;
  }

  // SCORM's LMS gives "Last, First", cmi5's actor "First Last"; the course takes "First
  // Last", whose first word is the first name, each part as long as the sign-in form
  // allows. The words of a first name are joined by no-break spaces (code page 437 has
  // one), so they stay one name.
  function courseName(lmsName) {
    const clean = (part) => courseCharacters(part).trim().replace(/\s+/g, ' ');
    const oneWord = (part) => part.replace(/ /g, '\u00a0');
    const cut = (part) => [...part].slice(0, kNameLength).join('').trim();
    const comma = lmsName.indexOf(',');
    let first;
    let last;
    if (comma < 0) {
      [first, ...last] = clean(lmsName).split(' ');
      last = last.join(' ');
    } else {
      first = oneWord(clean(lmsName.slice(comma + 1)));
      last = clean(lmsName.slice(0, comma));
    }
    if (!first) [first, last] = [oneWord(last), ''];
    [first, last] = [cut(first), cut(last)];
    return last ? `${first} ${last}` : first;
  }

  // The score: the share of the course's quizzes passed (the latest attempt at each), 0 to
  // 1; null for a course without quizzes.
  function quizzesPassedShare(summary) {
    const inCourse = Math.max(summary.quizzesInCourse || 0, summary.quizzes.length);
    if (inCourse === 0) return null;
    return summary.quizzes.filter((quiz) => quiz.passed).length / inCourse;
  }

  function showNotice(text) {
    const notice = document.createElement('p');
    notice.id = 'lms-notice';
    notice.className = 'notice';
    notice.setAttribute('role', 'status');
    notice.textContent = text;
    const main = document.querySelector('main') || document.body;
    main.insertBefore(notice, main.firstChild);
  }

  return { learnerName: courseName, quizzesPassedShare, showNotice };
})();
