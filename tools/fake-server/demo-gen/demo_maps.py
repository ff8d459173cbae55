"""Demo data of the maps: the pool of jobs the demo server's nearby handler answers from.

job/search/nearby.json lists every demo job that has a place (all cities); the demo server answers
job/search/nearby with those within 5 km of the asked lat/lon, nearest first
(tools/fake-server/src/DemoHandlers.cpp). Without the handler the file itself is the reply.
"""


def build_nearby(jobs, put, job_page):
    pool = [r for r in jobs if r.get("lat") and r.get("lon")]
    put("job/search/nearby", job_page(pool, len(pool)))
