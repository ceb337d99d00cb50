// A small cmi5 LMS for the tests, on 127.0.0.1, in front of a real Learning Record Store
// (npm's xapi-statements, in-memory, started here as a child process): it registers a
// launch, writes LMS.LaunchData, records launched, hands out the one-time token, serves
// the State API and the agent profile that the LRS lacks, and passes the rest to the LRS
// (statement queries paged ten statements at a time by the LMS itself). It also serves the
// unpacked package and can answer 503 to statements for a while, as an LRS that cannot be
// reached.
import { spawn } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { mkdirSync, readFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sendFile } from '../web/harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const kCmi5 = 'https://w3id.org/xapi/cmi5/';
// The one client the LRS knows: the LMS and every AU session use it.
export const lrsUser = 'course-test';
export const lrsKey = 'not-a-secret';
const kClient = Buffer.from(`${lrsUser}:${lrsKey}`).toString('base64');
export const lrsAuthorization = `Basic ${kClient}`;
const kCors = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, PUT, POST, DELETE, OPTIONS',
  'Access-Control-Allow-Headers': 'Authorization, Content-Type, X-Experience-API-Version',
};

function freePort() {
  return new Promise((ready) => {
    const probe = createNetServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => ready(port));
    });
  });
}

function bodyOf(request) {
  return new Promise((done) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => done(Buffer.concat(chunks)));
  });
}

const kPageSize = 10;

function answerJson(response, body) {
  response.writeHead(200, { ...kCors, 'Content-Type': 'application/json', 'X-Experience-API-Version': '1.0.3' });
  response.end(JSON.stringify(body));
}

function answer(response, status, body) {
  response.writeHead(status, { ...kCors, 'Content-Type': 'application/json' });
  response.end(body === undefined ? '' : JSON.stringify(body));
}

async function startRecordStore(folder, lmsPort) {
  const port = await freePort();
  mkdirSync(join(folder, 'logs'), { recursive: true });
  const lrs = spawn(process.execPath, [join(here, '..', 'node_modules', 'xapi-statements', 'dist', 'index.js')], {
    cwd: folder,
    stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, EXPRESS_PORT: String(port), MODELS_REPO: 'memory', STORAGE_REPO: 'local',
      FS_LOCAL_STORAGE_DIR: join(folder, 'storage'), AUTH_REPO: 'fetch', EVENTS_REPO: 'test',
      LL_CLIENT_INFO_ENDPOINT: `http://127.0.0.1:${lmsPort}/auth`, EXPRESS_MORGAN_DIRECTORY: join(folder, 'logs') },
  });
  let errors = '';
  lrs.stderr.on('data', (chunk) => { errors += chunk; });
  const url = `http://127.0.0.1:${port}/xAPI/`;
  for (let tries = 0; ; tries += 1) {
    try {
      const about = await fetch(`${url}about`);
      if (about.ok) break;
    } catch (notYet) {
      if (tries > 200 || lrs.exitCode !== null) throw new Error(`the LRS did not start: ${errors}`);
    }
    await new Promise((wait) => setTimeout(wait, 100));
  }
  return { url, stop: () => new Promise((done) => { lrs.once('exit', done); lrs.kill(); }) };
}

// Starts the LMS and its LRS; `packageFolder` is the unpacked cmi5 package.
export async function startTestLms(packageFolder, scratch) {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const structure = readFileSync(join(packageFolder, 'cmi5.xml'), 'utf8');
  const auId = structure.match(/<au id="([^"]+)"/)[1];
  const lms = {
    url, auId, activityId: `${url}/activities/${encodeURIComponent(auId)}`,
    states: new Map(), profiles: new Map(), tokens: new Map(),
    failStatements: 0, statementRequests: 0, tokenFetches: 0,
  };
  const stateKey = (q) => JSON.stringify([q.get('activityId'), q.get('agent'), q.get('registration'), q.get('stateId')]);

  async function toLrs(method, path, body, headers = {}) {
    const response = await fetch(`${lms.lrs.url}${path}`, {
      method, body, headers: { 'X-Experience-API-Version': '1.0.3', Authorization: lrsAuthorization, ...headers },
    });
    return response;
  }

  // A statement query answered ten statements a page, as an LRS may give fewer than asked,
  // so that every reader goes through the `more` links. The LMS pages the LRS's whole
  // answer itself: the in-memory LRS's own cursor compares time-based UUIDs as text, which
  // skips statements once their low time field wraps (every seven minutes).
  async function answerPage(address, request, response) {
    const offset = Number(address.searchParams.get('offset') || 0);
    const query = new URLSearchParams(address.searchParams);
    query.delete('offset');
    query.set('limit', '10000');
    // With the caller's own credentials, which the LRS checks.
    const answer = await toLrs('GET', `statements?${query}`, undefined, { Authorization: request.headers.authorization || '' });
    if (!answer.ok) return answer.text().then((text) => { response.writeHead(answer.status, kCors); response.end(text); });
    const { statements } = await answer.json();
    const page = statements.slice(offset, offset + kPageSize);
    query.delete('limit');
    query.set('offset', String(offset + kPageSize));
    return answerJson(response, {
      statements: page, more: offset + kPageSize < statements.length ? `/xapi/statements?${query}` : '',
    });
  }

  const server = createServer(async (request, response) => {
    const address = new URL(request.url, url);
    const path = address.pathname;
    if (request.method === 'OPTIONS' && !path.startsWith('/xapi/statements')) return answer(response, 204);
    if (path === '/auth') {
      if (request.headers.authorization !== lrsAuthorization) return answer(response, 404);
      return answer(response, 200, { _id: 'client', title: 'course tests', authority: { objectType: 'Agent', name: 'course tests', mbox: 'mailto:tests@course.invalid' },
        isTrusted: true, lrs_id: 'lrs', organisation: 'org', scopes: ['all'] });
    }
    if (path.startsWith('/fetch/')) {
      lms.tokenFetches += 1;
      const token = path.slice('/fetch/'.length);
      const fresh = lms.tokens.get(token) === 'unused';
      if (fresh) lms.tokens.set(token, 'used');
      return answer(response, 200, fresh ? { 'auth-token': kClient }
        : { 'error-code': '1', 'error-text': 'the token of this launch was already fetched' });
    }
    if (path === '/xapi/activities/state') {
      const key = stateKey(address.searchParams);
      if (request.method === 'GET') {
        return lms.states.has(key) ? answer(response, 200, lms.states.get(key)) : answer(response, 404);
      }
      if (request.method === 'DELETE') { lms.states.delete(key); return answer(response, 204); }
      lms.states.set(key, JSON.parse((await bodyOf(request)).toString('utf8')));
      return answer(response, 204);
    }
    if (path === '/xapi/agents/profile') {
      const key = JSON.stringify([address.searchParams.get('agent'), address.searchParams.get('profileId')]);
      return lms.profiles.has(key) ? answer(response, 200, lms.profiles.get(key)) : answer(response, 404);
    }
    if (path.startsWith('/xapi/')) {
      if (path === '/xapi/statements' && request.method !== 'OPTIONS') {
        lms.statementRequests += 1;
        if (lms.failStatements > 0) { lms.failStatements -= 1; return answer(response, 503, { error: 'down for a while' }); }
      }
      if (path === '/xapi/statements' && request.method === 'GET' && !address.searchParams.has('statementId')) {
        return answerPage(address, request, response);
      }
      const body = await bodyOf(request);
      const headers = { ...request.headers };
      delete headers.host;
      const forwarded = httpRequest(`${lms.lrs.url}${path.slice('/xapi/'.length)}${address.search}`,
        { method: request.method, headers }, (reply) => {
          const chunks = [];
          reply.on('data', (chunk) => chunks.push(chunk));
          reply.on('end', () => {
            let text = Buffer.concat(chunks).toString('utf8');
            text = text.replaceAll('"/xAPI/', '"/xapi/');
            const replyHeaders = { ...reply.headers };
            delete replyHeaders['content-length'];
            response.writeHead(reply.statusCode, replyHeaders);
            response.end(text);
          });
        });
      forwarded.end(body);
      return undefined;
    }
    if (path.startsWith('/package/')) return sendFile(response, resolve(packageFolder), decodeURIComponent(path.slice('/package'.length)));
    return answer(response, 404);
  });
  await new Promise((ready) => server.listen(port, '127.0.0.1', ready));
  lms.lrs = await startRecordStore(scratch, port);

  // Registers a launch of the AU for `actor` and returns the URL to open. The registration
  // is new unless given (a learner coming back to the same course).
  lms.launch = async ({ actor, registration = randomUUID(), launchMode = 'Normal', masteryScore, returnURL,
    moveOn = 'Completed', preferences } = {}) => {
    const sessionId = randomUUID();
    const agent = JSON.stringify(actor);
    const contextTemplate = {
      contextActivities: { grouping: [{ objectType: 'Activity', id: auId }] },
      extensions: { [`${kCmi5}context/extensions/sessionid`]: sessionId },
    };
    const launchData = { contextTemplate, launchMode, launchMethod: 'AnyWindow', moveOn };
    if (masteryScore !== undefined) launchData.masteryScore = masteryScore;
    if (returnURL) launchData.returnURL = returnURL;
    lms.states.set(stateKey(new URLSearchParams({ activityId: lms.activityId, agent, registration, stateId: 'LMS.LaunchData' })), launchData);
    if (preferences) lms.profiles.set(JSON.stringify([agent, 'cmi5LearnerPreferences']), preferences);
    const token = randomUUID();
    lms.tokens.set(token, 'unused');
    const launched = await toLrs('POST', 'statements', JSON.stringify({
      id: randomUUID(), actor, timestamp: new Date().toISOString(),
      verb: { id: 'http://adlnet.gov/expapi/verbs/launched', display: { 'en-US': 'launched' } },
      object: { objectType: 'Activity', id: lms.activityId },
      context: { ...contextTemplate, registration, contextActivities: { ...contextTemplate.contextActivities, category: [{ id: `${kCmi5}context/categories/cmi5` }] },
        extensions: { ...contextTemplate.extensions, [`${kCmi5}context/extensions/launchmode`]: launchMode,
          [`${kCmi5}context/extensions/moveon`]: moveOn, [`${kCmi5}context/extensions/launchurl`]: `${url}/package/index.html` } },
    }), { 'Content-Type': 'application/json' });
    if (!launched.ok) throw new Error(`the LRS refused launched: ${launched.status} ${await launched.text()}`);
    const parameters = new URLSearchParams({ endpoint: `${url}/xapi/`, fetch: `${url}/fetch/${token}`,
      actor: agent, registration, activityId: lms.activityId });
    return { url: `${url}/package/index.html?${parameters}`, registration, sessionId };
  };

  // Every statement of a registration, oldest first, read through the LMS's paging.
  lms.statements = async (registration) => {
    const all = [];
    let next = `${url}/xapi/statements?registration=${registration}&ascending=true&limit=20`;
    while (next) {
      const page = await (await fetch(next, { headers: { 'X-Experience-API-Version': '1.0.3', Authorization: lrsAuthorization } })).json();
      all.push(...page.statements);
      next = page.more ? new URL(page.more, url).href : null;
    }
    return all;
  };

  lms.stop = async () => {
    await lms.lrs.stop();
    await new Promise((done) => server.close(done));
  };
  return lms;
}
